// The clipboard as the frame commands use it: a picture in the system's
// image format, vector objects in a private MIME type that carries a
// project-file object block, and frames with their values (delay, disposal,
// comment, objects) in another that carries project-file bytes, beside their
// picture for other programs. All are outside input: objects and frames are
// read with the bounded readers and a picture is checked against the pixel
// budget before it is used.
#pragma once

#include "document/MemoryBudget.h"
#include "document/VectorObject.h"
#include "project/ProjectFile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

class QMimeData;

namespace tessaly {

class AnimationDocument;

inline constexpr char kVectorObjectsMimeType[] = "application/x-tessaly-vector-objects";
inline constexpr char kFramesMimeType[] = "application/x-tessaly-frames";

// One object block (the project file's layout) holding the objects.
QByteArray encodeVectorObjects(const VectorObjectList& objects);

struct VectorObjectsRead {
    VectorObjectList objects;
    QString error; // empty on success
};
VectorObjectsRead decodeVectorObjects(const QByteArray& bytes);

// Frames `indexes` (ascending) of the document as project-file bytes.
QByteArray encodeClipboardFrames(const AnimationDocument& document, const QList<int>& indexes);

struct ClipboardFramesRead {
    std::vector<ProjectFrame> frames; // in their order; their recorded index means nothing here
    QString error;                    // empty on success
};
ClipboardFramesRead decodeClipboardFrames(const QByteArray& bytes);

// What the clipboard holds, as far as the frame commands are concerned.
class FrameClipboard {
public:
    virtual ~FrameClipboard() = default;

    bool hasPicture() const;
    bool hasVectorObjects() const;
    bool hasFrames() const;
    // The picture; null with an error text when there is none or it does
    // not fit beside the document's frames within `budget`.
    QImage picture(const AnimationDocument& document, QString* error,
                   uint64_t budget = kDocumentMemoryBudget) const;
    VectorObjectsRead vectorObjects() const;
    ClipboardFramesRead frames() const;

    void setPicture(const QImage& picture);
    void setVectorObjects(const VectorObjectList& objects);
    // Frames as encodeClipboardFrames made them, and `picture` for other
    // programs, together.
    void setFrames(const QByteArray& frames, const QImage& picture);

protected:
    // The data as it is now, for format checks only; may be null.
    virtual const QMimeData* currentData() const = 0;
    // A copy of the data, so a clipboard that changes meanwhile cannot pull
    // it from under a reader. Null when empty.
    virtual QMimeData* copyOfData() const = 0;
    virtual void setData(QMimeData* data) = 0; // takes ownership
};

// The system clipboard while a QGuiApplication runs, otherwise one in
// memory (tessaly-cli without a display).
FrameClipboard& frameClipboard();
// From now on frameClipboard() is the one in memory, so that a program
// without a user (tessaly-cli) never touches the user's clipboard.
void useMemoryClipboard();

} // namespace tessaly
