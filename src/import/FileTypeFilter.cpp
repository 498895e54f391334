// FileTypeFilter: the open dialog's file types and name matching.
#include "import/FileTypeFilter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace tessaly {

namespace {

// The dialog's own translation context, so the entries keep their texts.
QString tr(const char* text) { return QCoreApplication::translate("tessaly::OpenDialogForm", text); }

} // namespace

QList<FileTypeEntry> fileTypeEntries(FrameLoader::Kind kind)
{
    const QString gif = QStringLiteral("*.gif");
    if (kind == FrameLoader::Kind::OpenAnimation) {
        const QString gifOnly = tr("CompuServe Image (*.gif)");
        return {{gifOnly, {gif}}};
    }
    // The first entry's masks are the union of those in the entries below it, so a new type needs
    // its mask there as well as an entry of its own.
    return {
        {tr("All supported (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.cur;*.psd;*.pcx)"),
         {gif, QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
          QStringLiteral("*.ico"), QStringLiteral("*.cur"), QStringLiteral("*.psd"), QStringLiteral("*.pcx")}},
        {tr("Compuserve GIF Image (*.gif)"), {gif}},
        {tr("Portable network graphics (*.png)"), {QStringLiteral("*.png")}},
        {tr("JPEG Image File (*.jpg)"), {QStringLiteral("*.jpg")}},
        {tr("JPEG Image File (*.jpeg)"), {QStringLiteral("*.jpeg")}},
        {tr("Bitmaps (*.bmp)"), {QStringLiteral("*.bmp")}},
        {tr("Icons (*.ico)"), {QStringLiteral("*.ico")}},
        {tr("Cursors (*.cur)"), {QStringLiteral("*.cur")}},
        {tr("Photoshop (*.psd)"), {QStringLiteral("*.psd")}},
        {tr("PCX (*.pcx)"), {QStringLiteral("*.pcx")}},
    };
}

void FileTypeFilter::setPatterns(QStringList patterns)
{
    // Trimming comes before the removal so that a mask of blanks turns empty and is dropped too. A
    // list of nothing but blank masks ends up empty, and matches() then lets every name through.
    for (QString& p : patterns)
        p = p.trimmed();
    patterns.removeAll(QString());
    m_patterns = std::move(patterns);
}

bool FileTypeFilter::matches(const QString& fileName) const
{
    if (m_patterns.isEmpty())
        return true;
    for (const QString& pattern : m_patterns) {
        // The converted expression is anchored to the whole name: *.gif takes A.GIF but not
        // a.gif.bak.
        const QRegularExpression wildcard(
            QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(fileName).hasMatch())
            return true;
    }
    return false;
}

QStringList FileTypeFilter::filter(const QStringList& names) const
{
    QStringList kept;
    for (const QString& name : names)
        if (matches(name))
            kept.append(name);
    return kept;
}

bool isArchive(const QString& path)
{
    // Goes by the name alone, without opening the file. The suffix is what follows the last dot,
    // so a.b.ZIP is an archive and a.zip.gif is not.
    return QFileInfo(path).suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
}

} // namespace tessaly
