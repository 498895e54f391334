// The tool bar buttons that reorder frames: move the selection left or right
// (wrapping round the ends), reverse the animation, reverse the selection.
#pragma once

#include "editor/EditContext.h"

#include <QStyle>
#include <QToolBar>

class QAction;

namespace tessaly {

class FrameOrderToolBar : public QToolBar {
    Q_OBJECT

public:
    FrameOrderToolBar(EditContext context, QWidget* parent = nullptr);

    QAction* moveLeftAction() const { return m_moveLeft; }
    QAction* moveRightAction() const { return m_moveRight; }
    QAction* invertAnimationAction() const { return m_invertAnimation; }
    QAction* invertSelectionAction() const { return m_invertSelection; }

    // Enables the buttons for the document's frame count and selection.
    void updateEnabled();

protected:
    void changeEvent(QEvent* event) override;

private:
    QAction* addCommand(const char* name, QStyle::StandardPixmap icon, void (*command)(EditContext));
    void retranslate();

    EditContext m_context;
    QAction* m_moveLeft;
    QAction* m_moveRight;
    QAction* m_invertAnimation;
    QAction* m_invertSelection;
};

} // namespace tessaly
