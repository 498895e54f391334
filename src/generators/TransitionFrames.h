// Transition frames without widgets: choosing the start and end pictures,
// building the run of pictures (the preview) and inserting it into the
// document as one undo step "Insert_Transition". TransitionForm gathers the
// choices and shows the preview; tessaly-cli and tests run the same code.
#pragma once

#include "editor/EditContext.h"

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace tessaly {

class AnimationDocument;
class FrameProgressRun;

inline constexpr int kMinTransitionSmoothness = 1;
inline constexpr int kMaxTransitionSmoothness = 80;
inline constexpr int kDefaultTransitionSmoothness = 20;
inline constexpr int kDefaultTransitionDelay = 4; // hundredths of a second
inline constexpr int kMaxTransitionDelay = 65535; // what a GIF frame can hold

struct TransitionSettings {
    int effect = 1; // 1..249, Cross Fade
    int smoothness = kDefaultTransitionSmoothness; // pictures generated between the two
    int delay = kDefaultTransitionDelay;           // of every inserted frame, 1/100 s
    uint32_t seed = 0;                             // for the effects that scatter pieces
};

// One picture of the preview and how long it shows.
struct TransitionPicture {
    QImage picture;
    int delayMs = 0;
};

enum class TransitionMode {
    OneFrame,    // from black to the start picture, inserted before the current frame
    MultiFrames, // from the start picture to an end picture, inserted after it
};

// A picture for a transition and whether its vector objects were drawn in.
struct TransitionSource {
    QImage picture;
    bool rasterized = false;
};

// The picture of `frame` a transition starts from (or ends at): its layer's
// bitmap without vector objects, or, when it has objects and `makeRaster`
// is set, its composite picture reduced to a GIF palette as a saved frame
// would be (transparent pixels stay transparent).
TransitionSource transitionFramePicture(const AnimationDocument& document, int frame, bool makeRaster);

// The picture as ARGB32 with at most `colours` colours, the rounding spread by
// a 4 x 4 ordered dither; one that has few enough colours keeps its colours.
// Pixels below kSeeThroughAlpha become fully see-through, the others opaque.
QImage reduceColoursOrdered(const QImage& picture, int colours = 256);

// A loaded picture fitted into `size`: scaled keeping its aspect ratio and
// centred on a fully transparent canvas of exactly that size.
QImage fitTransitionPicture(const QImage& picture, QSize size);

// Inserts `count` pictures of `effect` into `list` before index `index`:
// between pictures index-1 and index at 100/(count+1)*n per cent; at 0 from
// a `background` canvas to picture 0 at 100/count*(n-1) per cent; at the end
// from the last picture to the background at 100/count*n per cent. Returns
// false (and changes nothing) for an index outside 0..size or an empty list.
// With `run`, each picture made counts as a frame done; when the run is
// cancelled the list stays as it was (and true is returned).
bool insertTransitionPictures(std::vector<QImage>& list, int index, int count, int effect, QRgb background,
                              uint32_t seed, FrameProgressRun* run = nullptr);

// The preview: without an end picture, `smoothness` pictures from black
// followed by the start picture; with one, the start picture, the pictures
// between and the end picture. Every picture shows delay x 10 ms. Empty when
// `run` was cancelled.
std::vector<TransitionPicture> buildTransitionPreview(const QImage& start, const QImage& end,
                                                      const TransitionSettings& settings,
                                                      FrameProgressRun* run = nullptr);

// Whether a preview of `smoothness` (+ 2) pictures of `size` fits beside the
// document's frames.
bool transitionFitsMemory(const AnimationDocument& document, int smoothness, QSize size);

// Inserts every preview picture as a frame (before the current frame in
// one-frame mode, after it in multi mode) as one undo step. Each new frame
// carries the current frame's position, disposal, interlacing, background and
// transparency, the preview delay, copies of the canvas's vector objects
// unless the pictures have them drawn in (`rasterized`), and is reduced to the
// animation's colour count with ordered dithering. Returns an error text for
// the user; empty when the frames were inserted or the context's progress
// cancelled them (then nothing changed).
QString insertTransitionFrames(EditContext context, const std::vector<TransitionPicture>& preview, TransitionMode mode,
                               bool rasterized);

// Where the end picture of a multi-frame transition comes from.
enum class TransitionEnd { AdjacentFrame, OtherFrame, Picture };

struct TransitionRequest {
    TransitionSettings settings;
    TransitionMode mode = TransitionMode::OneFrame;
    TransitionEnd end = TransitionEnd::AdjacentFrame;
    int endFrame = -1;       // OtherFrame
    QImage endPicture;       // Picture: fitted to the start picture
    bool makeRaster = false; // the answer to the vector-objects question
};

// The whole command on the current frame, without a dialog.
QString runTransition(EditContext context, const TransitionRequest& request);

} // namespace tessaly
