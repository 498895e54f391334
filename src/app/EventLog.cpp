// Event log for tests that drive the real executable.
#include "app/EventLog.h"

#include <QFile>

namespace tessaly {

void AppendEventLogLine(const QString& line)
{
    const QString path = qEnvironmentVariable("TESSALY_EVENT_LOG");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line.toUtf8() + '\n');
}

} // namespace tessaly
