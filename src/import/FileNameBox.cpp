// FileNameBox: composing and reading the file-name box.
#include "import/FileNameBox.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

QString fileNameBoxText(const QStringList& paths)
{
    QStringList quoted;
    for (const QString& path : paths)
        quoted.append(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"'));
    return quoted.join(QLatin1Char(' '));
}

QStringList fileNameBoxNames(const QString& text)
{
    QStringList names;
    // With no quote anywhere the text is one name, so the spaces inside it stay: my cat.gif is one
    // file, not two.
    if (!text.contains(QLatin1Char('"'))) {
        if (!text.trimmed().isEmpty())
            names.append(text.trimmed());
        return names;
    }
    // Text between pairs of quotes; an unclosed quote runs to the end.
    int at = 0;
    while (true) {
        const int open = text.indexOf(QLatin1Char('"'), at);
        if (open < 0)
            break;
        // For "a" "b" the first pass takes quotes 0 and 2 and goes on at 3; the next finds quotes
        // 4 and 6 and ends at 7, the text's size. What lies between two pairs is skipped.
        int close = text.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            close = int(text.size());
        const QString name = text.mid(open + 1, close - open - 1);
        if (!name.trimmed().isEmpty())
            names.append(name);
        at = close + 1;
        if (at >= text.size())
            break;
    }
    return names;
}

QStringList fileNameBoxPaths(const QString& folder, const QString& text)
{
    QStringList paths;
    const QDir dir(folder);
    // An absolute name ignores the folder, and cleanPath resolves dots: ../b.gif typed in /x/y
    // gives /x/b.gif.
    for (const QString& name : fileNameBoxNames(text))
        paths.append(QDir::cleanPath(dir.absoluteFilePath(QDir::fromNativeSeparators(name))));
    return paths;
}

} // namespace tessaly
