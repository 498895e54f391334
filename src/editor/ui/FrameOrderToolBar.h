// The tool bar buttons that reorder frames: move the selection left or right
// (wrapping round the ends), reverse the animation, reverse the selection.
// The buttons run the registry's commands by id.
#pragma once

#include <QStyle>
#include <QToolBar>

class QAction;

namespace tessaly {

class CommandRegistry;

class FrameOrderToolBar : public QToolBar {
    Q_OBJECT

public:
    FrameOrderToolBar(CommandRegistry& commands, QWidget* parent = nullptr);

    QAction* moveLeftAction() const { return m_moveLeft; }
    QAction* moveRightAction() const { return m_moveRight; }
    QAction* invertAnimationAction() const { return m_invertAnimation; }
    QAction* invertSelectionAction() const { return m_invertSelection; }

    // Enables the buttons by their commands' availability.
    void updateEnabled();

protected:
    void changeEvent(QEvent* event) override;

private:
    QAction* addCommand(const char* name, QStyle::StandardPixmap icon, const QString& commandId);
    void retranslate();

    CommandRegistry& m_commands;
    QAction* m_moveLeft;
    QAction* m_moveRight;
    QAction* m_invertAnimation;
    QAction* m_invertSelection;
};

} // namespace tessaly
