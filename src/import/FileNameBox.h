// The text of the open dialog's file-name box: the chosen files' names
// without their folder, each in double quotes, one space apart; and the
// reverse, the files a typed text names in the folder shown.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// "a.gif" "b.png" for /x/a.gif and /x/b.png.
QString fileNameBoxText(const QStringList& paths);

// The names a typed text holds: every quoted name, or the whole text when it
// has no quotes. Blank names are left out.
QStringList fileNameBoxNames(const QString& text);

// The full paths of those names, taken in `folder` unless absolute.
QStringList fileNameBoxPaths(const QString& folder, const QString& text);

} // namespace tessaly
