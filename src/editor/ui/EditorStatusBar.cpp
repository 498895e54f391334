// Status bar panels.
#include "editor/ui/EditorStatusBar.h"

#include <QLabel>

namespace tessaly {

// Lays out a row of seven sunken labels and keeps them in an array indexed by the Panel enum, so
// the name table, the width table and the enum must stay in the same order. The setters put
// strings that arrive already formatted into the labels; nothing is computed here.
EditorStatusBar::EditorStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    static const char* const names[kPanelCount] = {"panelVersion", "panelCanvasSize", "panelFrameCount",
                                                   "panelLength",  "panelFrameNumber", "panelPoint",
                                                   "panelSelection"};
    static const int minimumWidths[kPanelCount] = {130, 90, 150, 170, 130, 90, 90};
    for (int i = 0; i < kPanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(minimumWidths[i]);
        // Stretch 1 goes to FrameNumber alone (i == 4), so that panel takes up the spare width of
        // a wide window.
        addWidget(label, i == FrameNumber ? 1 : 0);
        m_panels[i] = label;
    }
}

void EditorStatusBar::showTexts(const StatusTexts& texts)
{
    // Point and Selection are left untouched, so a refresh of the document's texts does not wipe
    // what the canvas wrote there.
    m_panels[Version]->setText(texts.version);
    m_panels[CanvasSize]->setText(texts.canvasSize);
    m_panels[FrameCount]->setText(texts.frameCount);
    m_panels[Length]->setText(texts.length);
    m_panels[FrameNumber]->setText(texts.frameNumber);
}

void EditorStatusBar::showFrameNumber(const QString& text)
{
    m_panels[FrameNumber]->setText(text);
}

void EditorStatusBar::showPoint(const QString& text)
{
    m_panels[Point]->setText(text);
}

void EditorStatusBar::showSelectionSize(const QString& text)
{
    m_panels[Selection]->setText(text);
}

void EditorStatusBar::setPanelsVisible(bool visible)
{
    for (QLabel* label : m_panels)
        label->setVisible(visible);
}

QString EditorStatusBar::panelText(Panel panel) const
{
    return m_panels[panel]->text();
}

bool EditorStatusBar::panelVisible(Panel panel) const
{
    // isHidden reads the label's own state, so a panel counts as visible even while the bar's
    // window is not on screen; isVisible would give false then.
    return !m_panels[panel]->isHidden();
}

} // namespace tessaly
