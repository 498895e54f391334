// The compressed object section of a project block: a zlib stream (window
// bits 15, default level). Inflating stops at a size limit, so a small damaged
// or hostile stream cannot make the reader allocate without bound.
#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

QByteArray deflateSection(const QByteArray& plain);

enum class InflateStatus { Ok, Damaged, TooLarge, TrailingBytes };

// Inflates the whole of [data, data + size) into `out`. The stream must end
// exactly at the end of the range.
InflateStatus inflateSection(const char* data, qsizetype size, qsizetype maxOutput, QByteArray& out);

} // namespace tessaly
