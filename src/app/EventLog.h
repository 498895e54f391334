// Test seam: when the environment variable TESSALY_EVENT_LOG names a file, the
// running instance appends one line per command it handles ("raise",
// "open <path>") and "ready" once its window is shown and the command
// channel serves. Without the variable nothing is written.
#pragma once

#include <QString>

namespace tessaly {

void AppendEventLogLine(const QString& line);

} // namespace tessaly
