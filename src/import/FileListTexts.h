// The open dialog's file list columns in the interface language: sizes with
// translated units, the kind of each file the dialog lists, and dates in the
// language's own order and month names. The file system model words them in
// the system's language instead.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QString>

namespace tessaly {

class FileListTexts {
    Q_DECLARE_TR_FUNCTIONS(FileListTexts)

public:
    // "512 bytes", "2.93 KiB", "1.50 MiB" (binary units, the number as
    // `locale` writes it).
    static QString size(qint64 bytes, const QLocale& locale);
    // "Folder", "GIF image", ...; empty for a kind the dialog never lists.
    static QString kind(const QFileInfo& file);
    static QString date(const QDateTime& time, const QLocale& locale);
};

} // namespace tessaly
