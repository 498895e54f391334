// The application object. Its notify() is the application-wide error
// handler: an exception thrown by an event or slot handler ends that handler,
// is logged, and the application keeps running.
#pragma once

#include <QApplication>

namespace tessaly {

class TessalyApplication : public QApplication {
    Q_OBJECT
public:
    TessalyApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tessaly
