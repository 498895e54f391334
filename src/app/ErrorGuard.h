// The application-wide error handler: an exception that escapes an event or
// slot handler ends that handler only. It is logged and the application goes
// on with the next event.
#pragma once

#include <exception>

class QEvent;
class QObject;

namespace tessaly {

// Logs an error that reached the event loop (qCritical). message may be null
// for an exception of unknown type.
void ReportUnhandledError(const char* message, const QObject* receiver, const QEvent* event);

// Runs deliver() (the normal event delivery) and turns any exception into a
// log entry and the result false ("not handled").
template <class Deliver>
bool DeliverGuarded(Deliver&& deliver, const QObject* receiver, const QEvent* event)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ReportUnhandledError(error.what(), receiver, event);
    } catch (...) {
        ReportUnhandledError(nullptr, receiver, event);
    }
    return false;
}

} // namespace tessaly
