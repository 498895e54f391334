// Animated text: the text picture and the run of showing and hiding pictures.
#include "generators/animtext/AnimText.h"

#include "document/SeeThrough.h"
#include "editor/FrameProgress.h"
#include "editor/effects/ImageEffects.h"
#include "generators/TransitionFrames.h"
#include "generators/animtext/TextOnlyDocument.h"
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
// white (many animations record pure white as their transparent colour, and
// a save keeps that colour for the key only while no visible pixel has it).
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
    TextOnlyDocument document;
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

// The letters (premultiplied) over the straight ARGB `base`. Done by hand,
// since the raster engine's round trip through premultiplied pixels would
// lose the colour of the see-through pixels the letters leave alone.
QImage drawLetters(QImage base, const AnimTextOptions& options)
{
    if (base.isNull())
        return base;
    const QImage letters = textLayer(options, base.size());
    for (int y = 0; y < base.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(base.scanLine(y));
        const auto* ink = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
        for (int x = 0; x < base.width(); ++x) {
            const int la = qAlpha(ink[x]);
            if (la == 0)
                continue;
            const int under = qAlpha(row[x]) * (255 - la); // the base's share, times 255
            const int outA255 = la * 255 + under;
            auto channel = [&](int letter, int below) {
                return std::clamp((letter * 255 * 255 + below * under + outA255 / 2) / outA255, 0, 255);
            };
            row[x] = qRgba(channel(qRed(ink[x]), qRed(row[x])), channel(qGreen(ink[x]), qGreen(row[x])),
                           channel(qBlue(ink[x]), qBlue(row[x])), (outA255 + 127) / 255);
        }
    }
    return base;
}

// The base the effects blend from: the background with the colour of the
// text picture under its see-through pixels. The effects blend all four
// channels, so a pixel turning from see-through to a letter takes the
// letter's colour all the way instead of passing through the hidden colour.
QImage effectBase(const QImage& bare, const QImage& text)
{
    QImage base = bare.copy();
    for (int y = 0; y < base.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(base.scanLine(y));
        const auto* over = reinterpret_cast<const QRgb*>(text.constScanLine(y));
        for (int x = 0; x < base.width(); ++x)
            if (qAlpha(row[x]) < kSeeThroughAlpha)
                row[x] = over[x] & 0x00FFFFFFu;
    }
    return base;
}

// A picture of the run as a GIF frame holds it: pixels below
// kSeeThroughAlpha see-through with the background's own colour where the
// background is see-through too, the others opaque.
void settleSeeThrough(QImage& picture, const QImage& bare)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* under = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) >= kSeeThroughAlpha)
                row[x] |= 0xFF000000u;
            else if (qAlpha(under[x]) < kSeeThroughAlpha)
                row[x] = under[x] & 0x00FFFFFFu;
            else
                row[x] &= 0x00FFFFFFu;
        }
    }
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
    TextOnlyDocument document;
    document.setHtml(html);
    return !document.toPlainText().remove(QLatin1Char('~')).trimmed().isEmpty();
}

std::optional<int> parseFontSize(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0'); // nine digits cannot overflow
    }
    if (value < 1 || value > kMaxFontSize)
        return std::nullopt;
    return value;
}

QImage renderTextPicture(const QImage& background, const AnimTextOptions& options)
{
    const QImage bare = background.convertToFormat(QImage::Format_ARGB32);
    QImage picture = drawLetters(bare, options);
    settleSeeThrough(picture, bare);
    return picture;
}

int animTextPictureCount(const AnimTextOptions& options)
{
    const bool show = validEffect(options.showEffect);
    const bool hide = validEffect(options.hideEffect);
    return (show ? 1 + smoothness(options.showSmoothness) : 0) + 1
        + (hide ? smoothness(options.hideSmoothness) : 0) + 1;
}

int animTextEffectPictureCount(const AnimTextOptions& options)
{
    return (validEffect(options.showEffect) ? smoothness(options.showSmoothness) : 0)
        + (validEffect(options.hideEffect) ? smoothness(options.hideSmoothness) : 0);
}

std::vector<AnimTextPicture> buildAnimText(const QImage& background, const AnimTextOptions& options,
                                           FrameProgressRun* progress)
{
    if (background.isNull())
        return {};
    const bool show = validEffect(options.showEffect);
    const bool hide = validEffect(options.hideEffect);
    const QImage bare = background.convertToFormat(QImage::Format_ARGB32);
    const QImage text = drawLetters(bare, options);
    const QImage base = effectBase(bare, text);

    // The effects may leave any alpha; each picture is settled afterwards.
    std::vector<QImage> list;
    if (show) {
        list = {base, text};
        insertTransitionPictures(list, 1, smoothness(options.showSmoothness), options.showEffect, qRgb(0, 0, 0),
                                 options.seed, progress);
        if (progress && progress->cancelled())
            return {};
    } else {
        list = {text};
    }
    const size_t textIndex = list.size() - 1;
    list.push_back(hide ? base : bare);
    if (hide)
        insertTransitionPictures(list, int(list.size()) - 1, smoothness(options.hideSmoothness),
                                 options.hideEffect, qRgb(0, 0, 0), options.seed, progress);
    if (progress && progress->cancelled())
        return {};

    std::vector<AnimTextPicture> run;
    run.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const bool last = i + 1 == list.size();
        QImage& picture = list[i];
        // Without a hiding effect the run ends on the background as it stands.
        if (!last || hide)
            settleSeeThrough(picture, bare);
        const int delay = i == textIndex ? std::clamp(options.durationMs, 0, kMaxDurationMs)
            : last                       ? kLastDelayMs
                                         : kStepDelayMs;
        run.push_back({std::move(picture), delay});
    }
    return run;
}

} // namespace tessaly::animtext
