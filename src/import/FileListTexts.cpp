// Sizes, kinds and dates of the file list.
#include "import/FileListTexts.h"

#include <array>

namespace tessaly {

QString FileListTexts::size(qint64 bytes, const QLocale& locale)
{
    if (bytes < 1024)
        return tr("%1 bytes").arg(locale.toString(bytes));
    // QT_TR_NOOP only marks the texts for translation; tr looks them up when the unit is known.
    const std::array<const char*, 4> units = {QT_TR_NOOP("%1 KiB"), QT_TR_NOOP("%1 MiB"), QT_TR_NOOP("%1 GiB"),
                                              QT_TR_NOOP("%1 TiB")};
    double amount = double(bytes) / 1024;
    size_t unit = 0;
    // 1,572,864 bytes start as 1536 KiB and become 1.5 with `unit` 1, shown as MiB. The second
    // condition stops at the last unit, so larger sizes stay in TiB and the index stays inside the
    // array.
    while (amount >= 1024 && unit + 1 < units.size()) {
        amount /= 1024;
        ++unit;
    }
    return tr(units[unit]).arg(locale.toString(amount, 'f', 2));
}

QString FileListTexts::kind(const QFileInfo& file)
{
    // Tested before the suffix, so a folder named "x.gif" is still a folder.
    if (file.isDir())
        return tr("Folder");
    // Only the part after the last dot counts, in lower case: "A.GIF" gives "gif".
    const QString suffix = file.suffix().toLower();
    struct Kind {
        const char* suffix;
        const char* text;
    };
    static constexpr std::array<Kind, 9> kKinds = {{
        {"gif", QT_TR_NOOP("GIF image")},
        {"png", QT_TR_NOOP("PNG image")},
        {"jpg", QT_TR_NOOP("JPEG image")},
        {"jpeg", QT_TR_NOOP("JPEG image")},
        {"bmp", QT_TR_NOOP("BMP image")},
        {"ico", QT_TR_NOOP("Icon")},
        {"cur", QT_TR_NOOP("Cursor")},
        {"psd", QT_TR_NOOP("PSD image")},
        {"pcx", QT_TR_NOOP("PCX image")},
    }};
    for (const Kind& k : kKinds)
        if (suffix == QLatin1String(k.suffix))
            return tr(k.text);
    return {};
}

QString FileListTexts::date(const QDateTime& time, const QLocale& locale)
{
    return locale.toString(time, QLocale::ShortFormat);
}

} // namespace tessaly
