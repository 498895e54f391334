// Logging of errors that escape event handlers.
#include "app/ErrorGuard.h"

#include <QEvent>
#include <QObject>
#include <QtGlobal>

namespace tessaly {

// Builds one critical log entry from whatever is known: a null receiver is logged as "(none)" with
// an empty name, a null event as type -1, a null message as a fixed text.
void ReportUnhandledError(const char* message, const QObject* receiver, const QEvent* event)
{
    const char* className = receiver ? receiver->metaObject()->className() : "(none)";
    const QString objectName = receiver ? receiver->objectName() : QString();
    const int type = event ? int(event->type()) : -1;
    qCritical("Unhandled error in the handler of event %d for %s \"%s\": %s", type, className,
              qPrintable(objectName), message ? message : "exception of unknown type");
}

} // namespace tessaly
