// Frame-order buttons.
#include "editor/ui/FrameOrderToolBar.h"

#include "editor/commands/CommandIds.h"
#include "editor/commands/CommandRegistry.h"
#include "editor/ui/CommandActions.h"

#include <QAction>
#include <QEvent>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

// Puts four frame-order commands on a fixed tool bar as buttons with icon and text. The
// constructor first creates the actions through addCommand, then calls retranslate, which
// dereferences all four, and finally updateEnabled. The bar repeats retranslate itself on a
// language change, but later changes in availability need a call to updateEnabled from outside.
FrameOrderToolBar::FrameOrderToolBar(CommandRegistry& commands, QWidget* parent)
    : QToolBar(parent)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("FrameOrderToolBar"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
    m_moveLeft = addCommand("btnMoveLeft", QStyle::SP_ArrowLeft, CommandId::MoveLeft);
    m_moveRight = addCommand("btnMoveRight", QStyle::SP_ArrowRight, CommandId::MoveRight);
    m_invertAnimation = addCommand("btnInvertAnim", QStyle::SP_BrowserReload, CommandId::Reverse);
    m_invertSelection = addCommand("btnInvertSel", QStyle::SP_DialogResetButton, CommandId::ReverseSelected);
    retranslate();
    updateEnabled();
}

QAction* FrameOrderToolBar::addCommand(const char* name, QStyle::StandardPixmap icon, const QString& commandId)
{
    // No handler is passed, so what a trigger does is left to the defaults of makeCommandAction.
    QAction* action = makeCommandAction(m_commands, commandId, this, name);
    action->setIcon(style()->standardIcon(icon));
    addAction(action);
    // The tool bar creates the button when the action is added, so this lookup has to follow
    // addAction.
    if (QWidget* button = widgetForAction(action))
        button->setObjectName(QLatin1String(name));
    return action;
}

void FrameOrderToolBar::retranslate()
{
    m_moveLeft->setText(tr("Move left"));
    m_moveLeft->setToolTip(tr("Move the selected frames one place to the left"));
    m_moveRight->setText(tr("Move right"));
    m_moveRight->setToolTip(tr("Move the selected frames one place to the right"));
    m_invertAnimation->setText(tr("Invert animation"));
    m_invertAnimation->setToolTip(tr("Reverse the order of all frames"));
    m_invertSelection->setText(tr("Invert selected"));
    m_invertSelection->setToolTip(tr("Reverse the order of the selected frames"));
}

void FrameOrderToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QToolBar::changeEvent(event);
}

void FrameOrderToolBar::updateEnabled()
{
    // Passes the bar itself, the same object that addCommand gave to makeCommandAction.
    updateCommandActions(m_commands, this);
}

} // namespace tessaly
