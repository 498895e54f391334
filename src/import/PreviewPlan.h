// What a click into the open dialog's file list does to the preview strip
// and the file-name box, decided from the selection, the two preview check
// boxes and the file each preview entry came from. Nothing is read here;
// the dialog reads only when the decision is Rebuild, so clicking a file
// already previewed never reads it again.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

struct PreviewRequest {
    QStringList selected;     // the selected files, in the order they were selected
    bool preview = true;      // "Preview"
    bool previewAll = false;  // "Display all the files sequentially in the preview window"
    QStringList previewFiles; // the file of each entry now in the preview strip
};

enum class PreviewStep {
    Clear,     // nothing selected: empty the strip
    NamesOnly, // the preview is off: empty the strip, list the names
    Trim,      // keep the first `keep` entries (one file of an all-files preview)
    Keep,      // leave the strip as it is
    Rebuild,   // empty the strip and read `files` into it
};

struct PreviewDecision {
    PreviewStep step = PreviewStep::Keep;
    QString fileNameBox; // the box's new text
    int keep = 0;        // Trim: entries that stay
    QStringList files;   // Rebuild: the files to read, in order
};

// `exists` tells whether a selected file is still there (missing ones are skipped).
PreviewDecision decidePreview(const PreviewRequest& request, bool (*exists)(const QString&) = nullptr);

// The selected preview frames in the order the user picked them: those of
// `earlier` still selected keep their places, newly selected ones follow in
// ascending order.
QList<int> selectionInPickOrder(const QList<int>& earlier, QList<int> selected);

} // namespace tessaly
