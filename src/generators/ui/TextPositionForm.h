// The small dialog that places the animated text on the frame: the text
// picture, "Position (X):" and "Position (Y):" (-3000..3000), arrow buttons
// that move the text by one pixel, and dragging the text in the view.
#pragma once

#include "generators/animtext/AnimText.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace tessaly {

class TextPositionForm : public QDialog {
    Q_OBJECT
public:
    explicit TextPositionForm(QWidget* parent = nullptr);

    // Shows the text of `options` over `background`, starting at its origin.
    void setPreviewTransitionPosition(const QImage& background, const animtext::AnimTextOptions& options);
    // The origin as the spin boxes hold it.
    QPoint textOrigin() const;
    // Moves the text to `origin`, kept within the spin boxes' range.
    void moveText(QPoint origin);
    // Forgets the picture (after the dialog closed).
    void clearPreview();

protected:
    // The title follows the interface language.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    void redraw();

    QImage m_background;
    animtext::AnimTextOptions m_options;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_originAtDrag;

    QScrollArea* m_scroller = nullptr;
    QLabel* m_view = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QSpinBox* m_x = nullptr;
    QSpinBox* m_y = nullptr;
    QToolButton* m_left = nullptr;
    QToolButton* m_right = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace tessaly
