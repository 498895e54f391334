// The banner size and background (see the header).
#include "generators/banner/BannerBackground.h"

#include "generators/TransitionFrames.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace tessaly::banner {

namespace {

// Works out the banner's size and paints its background. buildBannerBackground starts from a white
// picture, lays a colour, gradient or picture over it, and sets the result inside the frame if
// there is one. Gradient and picture fills pass through reduceColoursOrdered before the frame is
// added, so the frame's colour takes no part in that reduction. Sizes are clamped before pictures
// are made from them, and failures come back as a message beside an empty picture.
QString tr(const char* text)
{
    return QCoreApplication::translate("tessaly::BannerMaster", text);
}

// A fill picture is read whole; its pixel total is bounded before that.
constexpr qint64 kMaxFillPicturePixels = qint64(8192) * 8192;

// Step `step` of `steps` from one colour to the other, each channel rounded
// to the nearest level, so the first and the last step are the colours.
QColor mix(const QColor& from, const QColor& to, int step, int steps)
{
    // A run of one pixel has no second end, and the divisor below would be zero.
    if (steps <= 1)
        return from;
    const auto channel = [&](int a, int b) {
        const int num = 2 * (b - a) * step;
        const int den = 2 * (steps - 1);
        // Half the divisor is added before dividing, to round. From 0 to 100 in 4 steps, step 2
        // gives (400 + 3) / 6 = 67. Integer division cuts towards zero, so a falling channel is
        // rounded on its positive value and negated, giving -67 for the mirrored case.
        return a + (num >= 0 ? (num + steps - 1) / den : -((-num + steps - 1) / den));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// A run of `length` pixels from `from` to `to` along x (horizontal) or y,
// starting at `offset`.
void paintRun(QImage& target, bool horizontal, int offset, int length, const QColor& from, const QColor& to)
{
    for (int i = 0; i < length; ++i) {
        const QRgb c = mix(from, to, i, length).rgb();
        if (horizontal) {
            for (int y = 0; y < target.height(); ++y)
                target.setPixel(offset + i, y, c);
        } else {
            // Writing the line as QRgb needs a 32-bit format, which paintGradient ensures before
            // it calls here.
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(offset + i));
            std::fill(line, line + target.width(), c);
        }
    }
}

QImage blank(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    // White is what remains wherever a fill picture is see-through or does not reach.
    picture.fill(Qt::white);
    return picture;
}

} // namespace

QString standardSizeText(int index)
{
    const QSize s = kStandardSizes.at(size_t(std::clamp(index, 0, int(kStandardSizes.size()) - 1)));
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QSize bannerSize(const BannerSizeChoice& choice)
{
    // The standard size is also the fallback when a picture's size is asked for but none is known.
    // A user size is taken even if empty, and the clamp below then turns 0 x 50 into 1 x 50.
    QSize size = kStandardSizes.at(size_t(std::clamp(choice.standardIndex, 0, int(kStandardSizes.size()) - 1)));
    if (choice.mode == SizeMode::User)
        size = choice.user;
    else if (choice.mode == SizeMode::Picture && !choice.picture.isEmpty())
        size = choice.picture;
    return {std::clamp(size.width(), 1, kMaxUserSide), std::clamp(size.height(), 1, kMaxUserSide)};
}

PictureSize readPictureSize(const QString& path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() && reader.canRead()) {
        // A format that tells its size only by being read (small, or it is
        // refused by the reader's allocation limit).
        size = reader.read().size();
    }
    // A failed read gives a null picture of size 0 x 0, which QSize counts as valid, so the test
    // for empty is needed as well.
    if (!size.isValid() || size.isEmpty())
        return {{}, tr("Cannot read the picture %1.").arg(QDir::toNativeSeparators(path))};
    if (size.width() > kMaxSizePictureSide || size.height() > kMaxSizePictureSide)
        return {{}, tr("Image is too large")};
    return {size, {}};
}

FrameMargins frameMargins(const BannerFrame& frame)
{
    if (!frame.on)
        return {};
    const auto side = [](int v) { return std::clamp(v, kMinFrameSide, kMaxFrameSide); };
    // With equal sides only the left value counts; the other three are ignored.
    if (frame.sameOnAllSides) {
        const int all = side(frame.left);
        return {all, all, all, all};
    }
    return {side(frame.top), side(frame.left), side(frame.bottom), side(frame.right)};
}

QSize framedSize(QSize size, const BannerFrame& frame)
{
    const FrameMargins m = frameMargins(frame);
    return {size.width() + m.left + m.right, size.height() + m.top + m.bottom};
}

void paintGradient(QImage& target, const QColor& start, const QColor& end, int style)
{
    if (target.isNull())
        return;
    // The painting below writes 32-bit pixels, so a target in another format is converted in place
    // and the caller gets it back as RGB32.
    if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    const int w = target.width(), h = target.height();
    switch (std::clamp(style, 0, kGradientStyles - 1)) {
    case 0: paintRun(target, true, 0, w, end, start); break;
    case 1: paintRun(target, true, 0, w, start, end); break;
    case 2:
        // The second half takes the odd pixel: a width of 5 is split into 2 and 3. Both halves
        // meet in the end colour, and a width of 1 leaves the first run empty.
        paintRun(target, true, 0, w / 2, start, end);
        paintRun(target, true, w / 2, w - w / 2, end, start);
        break;
    case 3: paintRun(target, false, 0, h, end, start); break;
    case 4: paintRun(target, false, 0, h, start, end); break;
    case 5:
        paintRun(target, false, 0, h / 2, end, start);
        paintRun(target, false, h / 2, h - h / 2, start, end);
        break;
    }
}

QSize tileGrid(QSize target, QSize tile)
{
    if (tile.isEmpty() || target.isEmpty())
        return {};
    // Rounds up so that the last tile may overhang: 100 pixels with tiles of 30 give 129 / 30 = 4,
    // while 90 give exactly 3.
    return {(target.width() + tile.width() - 1) / tile.width(), (target.height() + tile.height() - 1) / tile.height()};
}

QPoint centredOrigin(QSize target, QSize picture)
{
    // A picture larger than the target gets a negative origin and is cropped about equally on both
    // sides: 160 in 100 starts at -30.
    return {(target.width() - picture.width()) / 2, (target.height() - picture.height()) / 2};
}

QImage fillWithPicture(QSize size, const QImage& picture, PictureMode mode)
{
    QImage target = blank(size);
    if (picture.isNull() || size.isEmpty())
        return target;
    QPainter painter(&target);
    switch (mode) {
    case PictureMode::Stretch:
        painter.drawImage(0, 0, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        break;
    case PictureMode::Tile: {
        const QSize grid = tileGrid(size, picture.size());
        for (int row = 0; row < grid.height(); ++row)
            for (int column = 0; column < grid.width(); ++column)
                painter.drawImage(column * picture.width(), row * picture.height(), picture);
        break;
    }
    case PictureMode::Centre: painter.drawImage(centredOrigin(size, picture.size()), picture); break;
    }
    painter.end();
    return target;
}

BackgroundResult buildBannerBackground(QSize size, const BannerFill& fill, const BannerFrame& frame)
{
    size = QSize(std::clamp(size.width(), 1, kMaxUserSide), std::clamp(size.height(), 1, kMaxUserSide));
    QImage picture = blank(size);
    switch (fill.kind) {
    case FillKind::Colour: picture.fill(fill.colour.rgb()); break;
    case FillKind::Gradient:
        paintGradient(picture, fill.gradientStart, fill.gradientEnd, fill.gradientStyle);
        picture = reduceColoursOrdered(picture).convertToFormat(QImage::Format_RGB32);
        break;
    case FillKind::Picture: {
        if (fill.picturePath.isEmpty())
            return {{}, tr("Select picture to fill background")};
        const QString shown = QDir::toNativeSeparators(fill.picturePath);
        QImageReader reader(fill.picturePath);
        const QSize declared = reader.size();
        // The product is taken in 64 bits, as two int sides could overflow. Only the total counts,
        // so 10000 x 6000 passes although one side is above 8192.
        if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxFillPicturePixels)
            return {{}, tr("The picture %1 is too large to fill the banner.").arg(shown)};
        const QImage loaded = reader.read();
        if (loaded.isNull())
            return {{}, tr("Cannot read the picture %1: %2").arg(shown, reader.errorString())};
        // ARGB32 keeps the picture's alpha, so its see-through pixels blend with the white
        // beneath.
        picture = fillWithPicture(size, loaded.convertToFormat(QImage::Format_ARGB32), fill.pictureMode);
        picture = reduceColoursOrdered(picture).convertToFormat(QImage::Format_RGB32);
        break;
    }
    }
    const FrameMargins m = frameMargins(frame);
    if (!frame.on)
        return {picture, {}};
    // The size comes from the same margins as the drawing position, so the picture fits exactly
    // and the frame colour stays visible only around it.
    QImage framed(framedSize(size, frame), QImage::Format_RGB32);
    framed.fill(frame.colour.rgb());
    QPainter painter(&framed);
    painter.drawImage(m.left, m.top, picture);
    painter.end();
    return {framed, {}};
}

} // namespace tessaly::banner
