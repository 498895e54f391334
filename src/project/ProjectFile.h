// The ".tsproj" project file: one block per saved frame holding the frame's
// layer (bitmap and vector objects) and its frame record. Projects and the
// undo journal's snapshots both use it; frames carry their document index so
// a reader can put them back where they were.
#pragma once

#include "document/AnimationDocument.h"
#include "project/LayerBlock.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

namespace tessaly {

// What a project file holds: frames with their recorded index, and the
// animation values of frame 0's record.
struct ProjectFrame {
    int index = 0;       // the frame's index in the document when it was saved
    StoredPicture picture; // the layer's pixels as stored (with their alpha), without its objects
    FrameParams params;
    LayerView layer;     // bitmap, objects and background
};

struct ProjectContents {
    std::vector<ProjectFrame> frames;
    // Animation values read from frame 0's record:
    AnimationSettings animation;
    int canvasWidth = 0, canvasHeight = 0;
    bool hasFrameZeroRecord = false;
};

// Frames of a document as a project file takes them: copies that share the
// pictures, so they can be written on another thread while the document
// goes on changing.
struct ProjectFrames {
    struct Frame {
        int index = 0;
        FrameParams params;
        LayerView layer;
        StoredPicture picture;
    };
    AnimationSettings animation;
    std::vector<Frame> frames;
};
// Frames `indexes` (ascending, each must exist) of the document.
ProjectFrames takeProjectFrames(const AnimationDocument& document, const QList<int>& indexes);
QByteArray encodeProject(const ProjectFrames& frames, const QString& chosenName = {});

// Serialises frames `indexes` (ascending, each must exist) of the document.
// Works from copies: never changes the live layers. `chosenName` is the
// file-name field for frames whose FileName is empty. Reads the layers as
// they are: a canvas edit still waiting for its commit is not included.
QByteArray encodeProject(const AnimationDocument& document, const QList<int>& indexes,
                         const QString& chosenName = {});

// Writes through writeFileAtomically, so a failed save
// leaves an existing file whole. Returns an error text, empty on success.
QString writeProjectFile(const AnimationDocument& document, const QList<int>& indexes, const QString& path,
                         const QString& chosenName = {});
QString writeProjectFile(const ProjectFrames& frames, const QString& path, const QString& chosenName = {});

// Parses without touching any document. Bounds every length, count and
// index; a damaged or unknown block gives an error naming what is wrong
// (frames before it are still returned in `contents` so callers may choose).
// Never crashes.
struct ProjectReadResult {
    ProjectContents contents;
    QString error;
};
ProjectReadResult decodeProject(const QByteArray& bytes, const ProjectReadLimits& limits = {});
ProjectReadResult readProjectFile(const QString& path, const ProjectReadLimits& limits = {});

// Inserts every frame of `contents` into the document at its recorded index
// (clamped to the end), strip and layer together, flattening each into the
// strip. When frame 0's record is present and `takeAnimationValues` is set,
// the animation values (background, repeat, comment) are applied too; frame
// 0's own values (file name, canvas size, ratio) come with its parameters.
// The last inserted frame ends up current and shown on the canvas.
// All or nothing: call only with contents that decoded without error.
void insertProjectFrames(AnimationDocument& document, const ProjectContents& contents, bool takeAnimationValues);

// Whether the bytes start like a project file.
bool looksLikeProject(const QByteArray& head);

} // namespace tessaly
