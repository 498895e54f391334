// The editor's status bar: five text panels (GIF version, canvas size, frame
// count, length, frame number) and the two panels the canvas writes (point
// under the mouse, size of the selected region).
#pragma once

#include "editor/StatusTexts.h"

#include <QStatusBar>

class QLabel;

namespace tessaly {

class EditorStatusBar : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int kPanelCount = 7;
    enum Panel { Version, CanvasSize, FrameCount, Length, FrameNumber, Point, Selection };

    explicit EditorStatusBar(QWidget* parent = nullptr);

    void showTexts(const StatusTexts& texts);
    void showFrameNumber(const QString& text);
    // "row , column", 1-based, written by the canvas.
    void showPoint(const QString& text);
    // "width , height" of the rectangular selection, written by the canvas.
    void showSelectionSize(const QString& text);
    void setPanelsVisible(bool visible);

    QString panelText(Panel panel) const;
    bool panelVisible(Panel panel) const;

private:
    QLabel* m_panels[kPanelCount];
};

} // namespace tessaly
