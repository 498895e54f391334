// The banner master's first two steps without widgets: the banner size
// (a standard size, the user's size or a picture's size) and the background
// painted at that size (one colour, a gradient or a picture) with its
// optional frame. The wizard, tessaly-cli and the tests all build the
// background through buildBannerBackground.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>

namespace tessaly::banner {

// The standard sizes in the order of their list.
inline constexpr std::array<QSize, 13> kStandardSizes{
    QSize(88, 31),   QSize(120, 60),  QSize(100, 100), QSize(200, 200), QSize(250, 250),
    QSize(300, 250), QSize(336, 280), QSize(240, 350), QSize(240, 400), QSize(468, 60),
    QSize(728, 90),  QSize(120, 600), QSize(160, 600)};
inline constexpr int kDefaultStandardSize = 9; // 468 x 60
inline constexpr int kMaxUserSide = 2000;
// A picture whose size the banner takes may be at most this wide and high.
inline constexpr int kMaxSizePictureSide = 1200;
inline constexpr int kMinFrameSide = 1;
inline constexpr int kMaxFrameSide = 50;
inline constexpr int kGradientStyles = 6;

// The text of a standard size as the list shows it.
QString standardSizeText(int index);

enum class SizeMode { Standard, User, Picture };

struct BannerSizeChoice {
    SizeMode mode = SizeMode::Standard;
    int standardIndex = kDefaultStandardSize;
    QSize user{468, 60};
    QSize picture; // the size of the chosen picture; empty when none was chosen
};

// The banner size of a choice: every side at least 1 (and a user side at most
// kMaxUserSide). A picture mode without a picture keeps the standard size.
QSize bannerSize(const BannerSizeChoice& choice);

// The size of the picture file for "Get size of background picture". The
// picture is read only for its size; an error text when it cannot be read or
// is larger than kMaxSizePictureSide on either side ("Image is too large").
struct PictureSize {
    QSize size;
    QString error;
};
PictureSize readPictureSize(const QString& path);

enum class FillKind { Colour, Gradient, Picture };
enum class PictureMode { Tile, Stretch, Centre };

struct BannerFill {
    FillKind kind = FillKind::Colour;
    QColor colour = Qt::white;
    QColor gradientStart = Qt::white; // "Start color:"
    QColor gradientEnd = Qt::black;   // "End color:"
    int gradientStyle = 0;            // 0..5
    QString picturePath;
    PictureMode pictureMode = PictureMode::Stretch;
};

struct BannerFrame {
    bool on = false;
    int top = 2, left = 2, bottom = 2, right = 2; // each 1..50
    bool sameOnAllSides = true;                   // "Aspect Ratio": the left size all round
    QColor colour = Qt::black;
};

// The margins the frame adds, each clamped to 1..50; all four are the left
// one with "Aspect Ratio"; none when the frame is off.
struct FrameMargins {
    int top = 0, left = 0, bottom = 0, right = 0;
};
FrameMargins frameMargins(const BannerFrame& frame);
// The size of the banner with its frame.
QSize framedSize(QSize size, const BannerFrame& frame);

// Paints a two-colour linear gradient of `style` over the whole picture:
// 0 left to right from end to start, 1 from start to end, 2 the left half
// from start to end and the right half back (split at width / 2), 3 top to
// bottom from end to start, 4 from start to end, 5 the top half from end to
// start and the bottom half back (split at height / 2). The first and the
// last pixel of every run carry its two colours exactly.
void paintGradient(QImage& target, const QColor& start, const QColor& end, int style);

// How many copies of a tile cover a target, in columns and rows.
QSize tileGrid(QSize target, QSize tile);
// Where "Centre" puts a picture: half the difference, integer division, so a
// larger picture is cut evenly (its middle shows).
QPoint centredOrigin(QSize target, QSize picture);
// The picture on a white target of `size`, stretched, tiled from the top-left
// corner or centred.
QImage fillWithPicture(QSize size, const QImage& picture, PictureMode mode);

struct BackgroundResult {
    QImage picture; // Format_RGB32; null on error
    QString error;
};

// The finished background: the fill at `size` (gradients and pictures reduced
// to 256 colours with an ordered dither), then the frame around it. A picture
// fill without a picture says "Select picture to fill background"; one that
// cannot be read names the file.
BackgroundResult buildBannerBackground(QSize size, const BannerFill& fill, const BannerFrame& frame);

} // namespace tessaly::banner
