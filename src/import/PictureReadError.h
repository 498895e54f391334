// Error reporting shared by our own picture readers: texts in the
// "PictureReader" translation context, and the failed result with its message.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

namespace tessaly::picture_reader {

inline QString tr(const char* text) { return QCoreApplication::translate("PictureReader", text); }

inline QImage fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return {};
}

} // namespace tessaly::picture_reader
