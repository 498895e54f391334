// Frame-order buttons.
#include "editor/ui/FrameOrderToolBar.h"

#include "document/AnimationDocument.h"
#include "editor/FrameOrderCommands.h"

#include <QAction>
#include <QEvent>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

FrameOrderToolBar::FrameOrderToolBar(EditContext context, QWidget* parent)
    : QToolBar(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("FrameOrderToolBar"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMovable(false);
    m_moveLeft = addCommand("btnMoveLeft", QStyle::SP_ArrowLeft, &moveSelectedFramesLeft);
    m_moveRight = addCommand("btnMoveRight", QStyle::SP_ArrowRight, &moveSelectedFramesRight);
    m_invertAnimation = addCommand("btnInvertAnim", QStyle::SP_BrowserReload, &invertAnimation);
    m_invertSelection = addCommand("btnInvertSel", QStyle::SP_DialogResetButton, &invertSelectedFrames);
    retranslate();
    updateEnabled();
}

QAction* FrameOrderToolBar::addCommand(const char* name, QStyle::StandardPixmap icon, void (*command)(EditContext))
{
    QAction* action = addAction(style()->standardIcon(icon), QString());
    action->setObjectName(QLatin1String(name));
    if (QWidget* button = widgetForAction(action))
        button->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, command] {
        m_context.document.runCommand([&] { command(m_context); });
    });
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
    const AnimationDocument& doc = m_context.document;
    const bool several = doc.frameCount() > 1;
    m_moveLeft->setEnabled(several);
    m_moveRight->setEnabled(several);
    m_invertAnimation->setEnabled(several);
    m_invertSelection->setEnabled(doc.selectedIndexes().size() > 1);
}

} // namespace tessaly
