// Reading and writing whole files in tests, and what a folder holds.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <gtest/gtest.h>

namespace tessaly::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every entry under `folder`, hidden ones included, by relative path: a
// file's contents, "<folder>" for a folder, "-> target" for a link.
inline QMap<QString, QByteArray> folderTree(const QString& folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        found.insert(QDir(folder).relativeFilePath(path),
                     info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8()
                     : info.isDir()   ? QByteArray("<folder>")
                                      : contents(path));
    }
    return found;
}

} // namespace tessaly::test
