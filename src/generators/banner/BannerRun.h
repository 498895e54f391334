// The banner master's third step without widgets: up to five messages, each
// coming in over the banner background with a showing effect, staying for its
// time and going with a hiding effect; the whole run of pictures and the
// document that "Finish" makes of it.
//
// Each message contributes [B, 30 showing pictures], P, [30 hiding pictures,
// B], B being the background and P the message's text picture, with delays
// 40 ms ... 40 ms, its duration, 40 ms ... 40 ms, 50 ms.
#pragma once

#include "document/Colour.h"
#include "editor/EditContext.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace tessaly::banner {

inline constexpr int kMaxMessages = 5;
inline constexpr int kEffectPictures = 30;    // of every showing and hiding effect
inline constexpr int kEffectDelayMs = 40;     // each of those pictures
inline constexpr int kMessageEndDelayMs = 50; // the background after a hiding effect
inline constexpr int kLastFrameDelay = 40;    // hundredths: the banner's last frame, whatever it was
inline constexpr int kDefaultMessageDurationMs = 500;
inline constexpr int kCrossFade = 1; // the transition effect every message shows with at first

struct BannerMessage {
    QString html;                  // rich text, as QTextDocument reads and writes it
    int showEffect = kCrossFade;   // transition effect 1..249; 0: none
    int hideEffect = 0;            // likewise
    int durationMs = kDefaultMessageDurationMs;
    QPoint position{0, 0};         // the text box's top left on the banner
    bool shadow = false;
};

// Whether a message has no text (only white space counts as none).
bool isEmptyMessage(const BannerMessage& message);

struct BannerPicture {
    QImage picture; // ARGB32, opaque, the banner's size
    int delayMs = 0;
};

// Draws a message's text over a background: the text picture P.
using TextPainter = std::function<QImage(const QImage& background, const BannerMessage& message)>;
// The animated-text model's text picture (rich text, position, shadow).
TextPainter animatedTextPainter();

struct BannerRun {
    std::vector<BannerPicture> pictures;
    QString error; // for the user; the run is empty then
};

// How many pictures the messages make; messages after the fifth and empty
// ones after the first are left out, an empty first message makes none.
int bannerPictureCount(const std::vector<BannerMessage>& messages);

// The whole banner over `background` (reduced to 256 colours with an ordered
// dither first). An empty first message gives "Enter text for animation!";
// a run that would not fit the memory budget is refused before any picture
// is drawn.
BannerRun buildBannerRun(const QImage& background, const std::vector<BannerMessage>& messages,
                         const TextPainter& painter = animatedTextPainter(), uint32_t seed = 0);

// "Finish": the run replaces the document. Every frame is full size at
// (0, 0), restores to the background, not interlaced nor transparent, with
// its picture's delay in hundredths (truncated); the last frame shows 0.4 s.
// No undo step: both journals are emptied, and the document counts as
// changed so that closing asks to save it. An empty run changes nothing and
// returns an error text.
QString replaceDocumentWithBanner(EditContext context, const std::vector<BannerPicture>& pictures,
                                  RgbTriple background);

} // namespace tessaly::banner
