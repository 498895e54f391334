// The animated-text command on the document: the run of pictures over the
// current frame, inserted in front of it as one undo step "Insert_Transition".
// AnimTextForm gathers the text and the choices and previews the run;
// tessaly-cli and tests run the same code.
#pragma once

#include "editor/EditContext.h"
#include "generators/animtext/AnimText.h"

#include <QImage>
#include <QString>
#include <vector>

namespace tessaly {

class AnimationDocument;

namespace animtext {

// The picture the text is laid over: the current frame's picture without its
// vector objects, or with them drawn in (through a GIF palette) when
// `makeRaster` answers the vector-objects question. `rasterized` says which.
struct AnimTextBackground {
    QImage picture;
    bool rasterized = false;
};
AnimTextBackground animTextBackground(const AnimationDocument& document, bool makeRaster);

// Inserts every picture of `run` but the last (the bare background, which
// the current frame already is) in front of the current frame, as one undo
// step. The new frames carry the current frame's position, disposal,
// interlacing, background and transparency, their pictures' delays and,
// unless the pictures have them drawn in (`rasterized`), copies of the
// canvas's vector objects. Returns an error text; empty when inserted.
QString insertAnimTextFrames(EditContext context, const std::vector<AnimTextPicture>& run, bool rasterized);

// Builds the run over `background` and inserts it as insertAnimTextFrames
// does, both under the context's progress; a cancel changes nothing.
QString buildAndInsertAnimText(EditContext context, const QImage& background, const AnimTextOptions& options,
                               bool rasterized);

// The message for a text with nothing to draw.
QString emptyTextMessage();

// The whole command on the current frame. An empty text changes nothing and
// returns emptyTextMessage().
QString runAnimText(EditContext context, const AnimTextOptions& options, bool makeRaster);

} // namespace animtext
} // namespace tessaly
