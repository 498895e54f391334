// Animated text without widgets: the text picture (rich text drawn over a
// background) and the run of pictures in which the text comes in with a
// showing effect, stays, and goes out with a hiding effect. The animated-text
// command and the banner wizard both build their frames here.
//
//   AnimTextOptions options;
//   options.html = styledTextHtml(QStringLiteral("Hello"), TextFormat{});
//   options.showEffect = 1;              // Cross Fade; 0 for none
//   const std::vector<AnimTextPicture> run = buildAnimText(background, options);
//
// The run is [background, showing pictures] (with a showing effect), the text
// picture, [hiding pictures], and the bare background last, with delays
// 40 ms ... 40 ms, durationMs, 40 ms ... 40 ms, 100 ms.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessaly {
class FrameProgressRun;
}

namespace tessaly::animtext {

inline constexpr int kMinSmoothness = 10;
inline constexpr int kMaxSmoothness = 80;
inline constexpr int kDefaultSmoothness = 20;
inline constexpr int kStepDelayMs = 40;     // every showing and hiding picture
inline constexpr int kLastDelayMs = 100;    // the bare background that ends the run
inline constexpr int kMaxDurationMs = 655350; // what a GIF frame's delay can hold
inline constexpr int kMaxTextOffset = 3000; // the text box's origin, either way

// One uniform format for a plain text (the command-line tool, the banner's
// messages). Alignment is Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify.
struct TextFormat {
    QString family = QStringLiteral("Tahoma");
    int pointSize = 14;
    QColor colour = Qt::black;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// `text` (plain; line breaks kept) as rich text in `format`.
QString styledTextHtml(const QString& text, const TextFormat& format);

struct AnimTextOptions {
    // The text as rich text (HTML as QTextDocument reads and writes it): each
    // character's font, size, colour and style, each paragraph's alignment.
    // A "~" is drawn as a line break; pure white is drawn as (252, 252, 252).
    QString html;
    bool shadow = false;  // a soft shadow under the letters
    QPoint origin{0, 0};  // the text box's top left on the picture
    QSize box;            // where the text wraps and is clipped; empty: the picture's size
    int showEffect = 1;   // transition effect number 1..249; 0: the text just appears
    int hideEffect = 0;   // likewise for its going; 0: the run ends on the text
    int showSmoothness = kDefaultSmoothness; // pictures of the showing effect
    int hideSmoothness = kDefaultSmoothness; // pictures of the hiding effect
    int durationMs = 3000;                   // how long the text picture shows
    uint32_t seed = 0; // for the effects that scatter pieces
};

// The background's see-through pixels (alpha) stay see-through in every
// picture but where letters cover them; letters of any colour are opaque
// where they cover at least half a pixel (kSeeThroughAlpha). Every picture
// but a bare background as it stands holds only opaque and fully
// see-through pixels, as a GIF frame does.
struct AnimTextPicture {
    QImage picture; // ARGB32 (not premultiplied), the background's size
    int delayMs = 0;
};

// The text drawn over `background` (the text picture of the run).
QImage renderTextPicture(const QImage& background, const AnimTextOptions& options);

// The whole run over `background` (see the top of this file). Effects outside
// 1..249 count as none; smoothness is kept within kMinSmoothness..kMaxSmoothness.
// With `progress`, each picture an effect makes counts as a frame done; empty
// when it was cancelled.
std::vector<AnimTextPicture> buildAnimText(const QImage& background, const AnimTextOptions& options,
                                           FrameProgressRun* progress = nullptr);

// How many pictures buildAnimText returns for these options.
int animTextPictureCount(const AnimTextOptions& options);
// How many of them the showing and hiding effects make.
int animTextEffectPictureCount(const AnimTextOptions& options);

// Whether the text has anything to draw (not only spaces and line breaks).
bool hasVisibleText(const QString& html);

inline constexpr int kMaxFontSize = 1000; // points; larger letters would not fit any frame
// A typed font size: digits only, 1..kMaxFontSize; nullopt for anything else
// (a number too long for an int included).
std::optional<int> parseFontSize(const QString& text);

} // namespace tessaly::animtext
