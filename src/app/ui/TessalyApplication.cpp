// Application object with the application-wide error handler.
#include "app/ui/TessalyApplication.h"

#include "app/ErrorGuard.h"

namespace tessaly {

TessalyApplication::TessalyApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TessalyApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, receiver, event);
}

} // namespace tessaly
