// Save As without widgets: build the GIF from the document (one encode),
// apply the chosen options (one encode and one decode per Apply, the preview
// read from the bytes in memory), write exactly those bytes, check the file
// once against them, and make the document the animation just written
// without reading the file again. The Save As dialog only shows the preview.
#pragma once

#include "output/SaveAsPreview.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tessaly {

class AnimationDocument;
class UndoJournal;

// Puts Save As's bytes into the file. The one place the operation writes.
QString writeSaveAsBytes(const QString& path, const std::vector<uint8_t>& bytes);

class SaveAsOperation {
    Q_DECLARE_TR_FUNCTIONS(SaveAsOperation)

public:
    SaveAsOperation(AnimationDocument& document, UndoJournal& journal);

    // Commits a pending canvas edit and builds the GIF, reducing frames of
    // more than 256 colours with `fullColour`. False with error().
    bool build(gif::FullColourMethod fullColour = gif::FullColourMethod::MedianCut);
    SaveAsPreview& preview() { return m_preview; }
    const SaveAsPreview& preview() const { return m_preview; }

    // OK with options changed since the last Apply: applies them first, so
    // the file holds what the user chose. False with error().
    bool bringUpToDate(const SaveAsOptions& chosen);

    struct Outcome {
        bool written = false;  // the file holds the previewed bytes
        bool reloaded = false; // the document is now that file
        QString error;         // the text to show when either failed
    };
    // Writes the preview's bytes to `path`, compares the file with them, then
    // replaces the document by the written animation: the journal is emptied,
    // the document is unmodified and the current frame stays the same (when
    // the file still has it). A failed write or check leaves the document as
    // it was. `serveEvents` keeps a window answering during the reload.
    Outcome save(const QString& path, const std::function<void()>& serveEvents = {});

    QString error() const { return m_preview.error(); }

private:
    AnimationDocument& m_document;
    UndoJournal& m_journal;
    SaveAsPreview m_preview;
};

} // namespace tessaly
