// PreviewPlan: the open dialog's preview decision.
#include "import/PreviewPlan.h"

#include "import/FileNameBox.h"

#include <QFileInfo>
#include <algorithm>

namespace tessaly {

namespace {

// A chain of early returns turns one selection into one preview step, with the cheap outcomes
// tested first, so that files are checked for existence only when the strip must be rebuilt. A
// separate helper merges an earlier pick order with the current selection.
bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

PreviewDecision decidePreview(const PreviewRequest& request, bool (*exists)(const QString&))
{
    // Without a caller's check, the disk is asked; directories then count as missing.
    if (!exists)
        exists = &isFile;
    PreviewDecision decision;
    const QStringList& selected = request.selected;
    if (selected.isEmpty()) {
        decision.step = PreviewStep::Clear;
        return decision;
    }
    if (!request.preview) {
        decision.step = PreviewStep::NamesOnly;
        decision.fileNameBox = fileNameBoxText(selected);
        return decision;
    }
    const bool firstIsSelected = !request.previewFiles.isEmpty() && selected.size() == 1
                                 && request.previewFiles.first() == selected.first();
    if (request.previewAll && firstIsSelected) {
        // The entries of the first file lead the strip; drop what follows them.
        decision.step = PreviewStep::Trim;
        // With strip entries a, a, b and a selected, the last a is at index 1, so 2 entries stay.
        decision.keep = int(request.previewFiles.lastIndexOf(selected.first())) + 1;
        return decision;
    }
    if (!request.previewAll && (selected.size() > 1 || firstIsSelected)) {
        decision.step = PreviewStep::Keep;
        return decision;
    }
    decision.step = PreviewStep::Rebuild;
    for (const QString& path : selected)
        if (exists(path))
            decision.files.append(path);
    // Built from the files that passed the check, so a missing file is not named either.
    decision.fileNameBox = fileNameBoxText(decision.files);
    return decision;
}

// Earlier picks 5, 2, 7 with 1, 2, 3, 5 now selected give 5, 2, 1, 3.
QList<int> selectionInPickOrder(const QList<int>& earlier, QList<int> selected)
{
    QList<int> ordered;
    for (int index : earlier)
        if (selected.contains(index))
            ordered.append(index);
    std::sort(selected.begin(), selected.end());
    for (int index : std::as_const(selected))
        if (!ordered.contains(index))
            ordered.append(index);
    return ordered;
}

} // namespace tessaly
