// Animated text: the text picture and the run of showing and hiding pictures.
#include "generators/animtext/AnimText.h"

#include "editor/effects/ImageEffects.h"
#include "generators/TransitionFrames.h"
#include "generators/transitions/TransitionEffects.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace tessaly::animtext {

namespace {

// Pictures are drawn at 96 dots per inch whatever the screen, so a size in
// points gives the same pixels everywhere.
constexpr int kDotsPerMeter = 3780;
constexpr QRgb kNearWhite = 0xFFFCFCFC;

bool validEffect(int effect)
{
    return effect >= 1 && effect <= transitions::kEffectCount;
}

int smoothness(int value)
{
    return std::clamp(value, kMinSmoothness, kMaxSmoothness);
}

// The document as it is drawn: "~" as a line break, pure white as near
// white (a white that a saved frame would otherwise lose to its
// transparent colour in many animations).
void prepareDocument(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (cursor = document.find(QStringLiteral("~")); !cursor.isNull();
         cursor = document.find(QStringLiteral("~"), cursor)) {
        cursor.removeSelectedText();
        cursor.insertBlock();
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush)
                || format.foreground().color().rgba() != 0xFFFFFFFF)
                continue;
            QTextCursor part(&document);
            part.setPosition(fragment.position());
            part.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat nearWhite;
            nearWhite.setForeground(QColor::fromRgba(kNearWhite));
            part.mergeCharFormat(nearWhite);
        }
}

// The letters alone on a see-through picture of `size`.
QImage textLayer(const AnimTextOptions& options, QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.setDotsPerMeterX(kDotsPerMeter);
    layer.setDotsPerMeterY(kDotsPerMeter);
    layer.fill(Qt::transparent);
    const QSize box = options.box.isEmpty() ? size : options.box;
    QTextDocument document;
    document.setDocumentMargin(2);
    document.setHtml(options.html);
    prepareDocument(document);
    QPainter painter(&layer);
    // The layout measures in the painter's device, so it follows its dpi.
    document.documentLayout()->setPaintDevice(&layer);
    document.setTextWidth(box.width());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(options.origin);
    const QRectF clip(0, 0, box.width(), box.height());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.end();
    if (!options.shadow)
        return layer;
    effects::ShadowOptions shadow;
    shadow.intensity = 60;
    shadow.radius = 3.0;
    shadow.distance = 2;
    shadow.enlarge = false;
    return effects::softShadow(layer, shadow);
}

void clearColour(QImage& picture, std::optional<QRgb> colour)
{
    if (!colour)
        return;
    const QRgb rgb = *colour & 0xFFFFFFu;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == rgb)
                row[x] = rgb;
    }
}

// The background as the text is laid over it. With a transparent colour the
// picture is opaque, its see-through pixels showing that colour, so the
// letters' soft edges and the effects blend with it and what keeps it
// exactly turns see-through again afterwards.
QImage textBase(const QImage& background, std::optional<QRgb> transparent)
{
    QImage base = background.convertToFormat(QImage::Format_ARGB32);
    if (!transparent)
        return base;
    const QRgb key = *transparent | 0xFF000000u;
    for (int y = 0; y < base.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(base.scanLine(y));
        for (int x = 0; x < base.width(); ++x)
            row[x] = qAlpha(row[x]) == 0 ? key : row[x] | 0xFF000000u;
    }
    return base;
}

// The letters drawn over `base` (a textBase), the transparent colour kept.
QImage drawLetters(QImage base, const AnimTextOptions& options)
{
    if (base.isNull())
        return base;
    const QImage letters = textLayer(options, base.size());
    QPainter painter(&base);
    painter.drawImage(0, 0, letters);
    painter.end();
    return base;
}

} // namespace

QString styledTextHtml(const QString& text, const TextFormat& format)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(format.alignment);
    cursor.setBlockFormat(block);
    QTextCharFormat chars;
    chars.setFontFamilies({format.family});
    chars.setFontPointSize(std::max(1, format.pointSize));
    chars.setForeground(format.colour);
    chars.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.italic);
    chars.setFontUnderline(format.underline);
    chars.setFontStrikeOut(format.strikeOut);
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, chars);
        cursor.insertText(lines[i], chars);
    }
    return document.toHtml();
}

bool hasVisibleText(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return !document.toPlainText().remove(QLatin1Char('~')).trimmed().isEmpty();
}

QImage renderTextPicture(const QImage& background, const AnimTextOptions& options)
{
    QImage picture = drawLetters(textBase(background, options.transparent), options);
    clearColour(picture, options.transparent);
    return picture;
}

int animTextPictureCount(const AnimTextOptions& options)
{
    const bool show = validEffect(options.showEffect);
    const bool hide = validEffect(options.hideEffect);
    return (show ? 1 + smoothness(options.showSmoothness) : 0) + 1
        + (hide ? smoothness(options.hideSmoothness) : 0) + 1;
}

std::vector<AnimTextPicture> buildAnimText(const QImage& background, const AnimTextOptions& options)
{
    if (background.isNull())
        return {};
    const bool show = validEffect(options.showEffect);
    const bool hide = validEffect(options.hideEffect);
    const QImage bare = background.convertToFormat(QImage::Format_ARGB32);
    const QImage base = textBase(bare, options.transparent);
    const QImage text = drawLetters(base, options);

    // The effects run between opaque pictures; the transparent colour is
    // cleared in each afterwards.
    std::vector<QImage> list;
    if (show) {
        list = {base, text};
        insertTransitionPictures(list, 1, smoothness(options.showSmoothness), options.showEffect, qRgb(0, 0, 0),
                                 options.seed);
    } else {
        list = {text};
    }
    const size_t textIndex = list.size() - 1;
    list.push_back(hide ? base : bare);
    if (hide)
        insertTransitionPictures(list, int(list.size()) - 1, smoothness(options.hideSmoothness),
                                 options.hideEffect, qRgb(0, 0, 0), options.seed);

    std::vector<AnimTextPicture> run;
    run.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const bool last = i + 1 == list.size();
        QImage& picture = list[i];
        // Without a hiding effect the run ends on the background as it stands.
        if (!last || hide)
            clearColour(picture, options.transparent);
        const int delay = i == textIndex ? std::clamp(options.durationMs, 0, kMaxDurationMs)
            : last                       ? kLastDelayMs
                                         : kStepDelayMs;
        run.push_back({std::move(picture), delay});
    }
    return run;
}

} // namespace tessaly::animtext
