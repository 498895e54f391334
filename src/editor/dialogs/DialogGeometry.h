// How the operation dialog grows to show its preview picture: wider when the
// picture is wider than the preview panel, taller when it is taller, never
// beyond the main window.
#pragma once

#include <QSize>
#include <algorithm>

namespace tessaly {

inline QSize grownDialogSize(QSize dialog, QSize previewPanel, QSize picture, int pageHeight, QSize mainWindow)
{
    QSize grown = dialog;
    if (picture.width() > previewPanel.width())
        grown.setWidth(std::max(dialog.width(), std::min(picture.width() + 20, mainWindow.width())));
    if (picture.height() > previewPanel.height())
        grown.setHeight(std::max(dialog.height(), std::min(picture.height() + pageHeight + 60, mainWindow.height())));
    return grown;
}

} // namespace tessaly
