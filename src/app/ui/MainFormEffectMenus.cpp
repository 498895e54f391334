// Main window: the Rotate and Flip menus. Their entries run the effect
// commands on the current frame or the selected frames (the same choice as
// the Effects tool's, shown in both menus), asking the rasterize question
// first when those frames hold vector objects; "Custom value" opens the
// operation dialog's Rotate page first.
#include "app/ui/MainForm.h"

#include "editor/commands/CommandIds.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/EffectsPanel.h"
#include "editor/ui/InfoForm.h"
#include "editor/ui/InterfaceForm.h"
#include "editor/ui/OperationDialogs.h"
#include "generators/ui/AnimTextForm.h"
#include "generators/ui/TransitionForm.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace tessaly {

// The pointer is only stored here. A form set before the first rasterize question is the one
// askRasterize() uses; otherwise that method makes its own.
void MainForm::setInfoForm(InfoForm* form)
{
    m_infoForm = form;
}

void MainForm::setTransitionForm(TransitionForm* form)
{
    m_transitionForm = form;
}

// Runs when the effects panel emits transitionRequested, whose flag arrives as includeObjects.
// Without a form, with a busy document or with no current frame (a negative index) the request is
// dropped silently.
void MainForm::openTransitionForm(bool includeObjects)
{
    if (!m_transitionForm || m_document.isBusy() || m_document.currentIndex() < 0)
        return;
    stopPlayback();
    m_transitionForm->openForCurrentFrame(m_commands.context(), includeObjects);
    EnableDisableControls();
}

void MainForm::setAnimTextForm(AnimTextForm* form)
{
    m_animTextForm = form;
}

// Keeps the same guards and order as openTransitionForm(): playback stops before the form takes
// the current frame, and the controls are refreshed after the call.
void MainForm::openAnimTextForm(bool includeObjects)
{
    if (!m_animTextForm || m_document.isBusy() || m_document.currentIndex() < 0)
        return;
    stopPlayback();
    m_animTextForm->openForCurrentFrame(m_commands.context(), includeObjects);
    EnableDisableControls();
}

// The form is made at the first question and kept for later ones. With the window as its parent,
// Qt deletes it together with the window.
bool MainForm::askRasterize()
{
    if (!m_infoForm)
        m_infoForm = new InfoForm(this);
    return m_infoForm->askRasterize();
}

// Needs m_interfaceForm and its effects panel to exist already. Menus and entries get object names
// but no texts here, so retranslateEffectMenus() has to run afterwards to make them readable.
void MainForm::buildEffectMenus()
{
    const auto effect = [this](const QString& id, const char* name) {
        return makeCommandAction(m_commands, id, this, name, false, [this](const QString& command) {
            stopPlayback();
            CommandInput input;
            // The choice is read when the entry is clicked, not when the menu is built, so a later
            // change in the panel or in either menu counts.
            input.selectedFrames = m_interfaceForm->effectsPanel()->selectedFrames();
            runEffectCommand(m_commands, command, [this] { return askRasterize(); }, this, input);
            EnableDisableControls();
        });
    };
    // "Current frame" and "Selected frames" at the end of each menu, both
    // following the Effects tool's choice.
    EffectsPanel* panel = m_interfaceForm->effectsPanel();
    // The panel holds the choice and the entries only mirror it: a click goes to the panel, and
    // the panel's signal sets the check marks in both menus.
    const auto addTargetEntries = [this, panel](QMenu* menu, const QString& prefix) {
        menu->addSeparator();
        // An action group is exclusive by default, so checking one of the two entries unchecks the
        // other. It belongs to the menu and goes with it.
        auto* group = new QActionGroup(menu);
        for (const bool selected : {false, true}) {
            QAction* entry = menu->addAction(QString());
            // The prefix keeps the names of the two menus apart: "menuRotate" gives
            // "menuRotateCurrentFrame" and "menuRotateSelectedFrames". retranslateEffectMenus()
            // puts the same names together again, so both places must change as one.
            entry->setObjectName(prefix + (selected ? QStringLiteral("SelectedFrames") : QStringLiteral("CurrentFrame")));
            entry->setCheckable(true);
            entry->setChecked(panel->selectedFrames() == selected);
            group->addAction(entry);
            // QAction emits triggered for a user's click but not for setChecked(), so the update
            // connected below cannot come back here and loop.
            connect(entry, &QAction::triggered, panel, [panel, selected] { panel->setSelectedFrames(selected); });
            // When the panel reports true, the entry made with selected == true is checked and the
            // one made with false is unchecked, in both menus. The entry is the context object, so
            // the connection ends with it.
            connect(panel, &EffectsPanel::selectedFramesChanged, entry,
                    [entry, selected](bool now) { entry->setChecked(now == selected); });
        }
    };
    m_rotateMenu = menuBar()->addMenu(QString());
    m_rotateMenu->setObjectName(QStringLiteral("menuRotate"));
    m_rotateMenu->addActions({effect(CommandId::RotateLeft90, "menuRotateLeft_90"),
                              effect(CommandId::RotateRight90, "menuRotateRight_90"),
                              effect(CommandId::RotateLeft45, "menuRotateLeft_45"),
                              effect(CommandId::RotateRight45, "menuRotateRight_45")});
    QAction* custom = m_rotateMenu->addAction(QString());
    custom->setObjectName(QStringLiteral("menuRotateCustom"));
    // This entry does not go through the effect lambda, as the angle comes from the dialog. The
    // controls are refreshed once rotate() returns, whatever the user did there.
    connect(custom, &QAction::triggered, this, [this] {
        stopPlayback();
        m_interfaceForm->operationDialogs().rotate();
        EnableDisableControls();
    });
    addTargetEntries(m_rotateMenu, QStringLiteral("menuRotate"));
    m_flipMenu = menuBar()->addMenu(QString());
    m_flipMenu->setObjectName(QStringLiteral("menuFlip"));
    m_flipMenu->addActions({effect(CommandId::FlipVertical, "menuFlipVertical"),
                            effect(CommandId::FlipHorizontal, "menuFlipHorizontal")});
    addTargetEntries(m_flipMenu, QStringLiteral("menuFlip"));
    // The editor's effect buttons ask the same question.
    m_interfaceForm->effectsPanel()->setRasterizeQuestion([this] { return askRasterize(); });
    connect(m_interfaceForm->effectsPanel(), &EffectsPanel::transitionRequested, this,
            &MainForm::openTransitionForm);
    connect(m_interfaceForm->effectsPanel(), &EffectsPanel::animatedTextRequested, this,
            &MainForm::openAnimTextForm);
}

// Can run again at a language change, as it only sets texts. The entries are found by object name
// and used without a null test, so each name here must match one given in buildEffectMenus().
void MainForm::retranslateEffectMenus()
{
    m_rotateMenu->setTitle(tr("&Rotate"));
    m_flipMenu->setTitle(tr("&Flip"));
    action(QStringLiteral("menuRotateLeft_90"))->setText(tr("Left at 90 degrees"));
    action(QStringLiteral("menuRotateRight_90"))->setText(tr("Right at 90 degrees"));
    action(QStringLiteral("menuRotateLeft_45"))->setText(tr("Left at 45 degrees"));
    action(QStringLiteral("menuRotateRight_45"))->setText(tr("Right at 45 degrees"));
    action(QStringLiteral("menuRotateCustom"))->setText(tr("Custom value"));
    action(QStringLiteral("menuFlipVertical"))->setText(tr("Vertically"));
    action(QStringLiteral("menuFlipHorizontal"))->setText(tr("Horizontally"));
    for (const QString& menu : {QStringLiteral("menuRotate"), QStringLiteral("menuFlip")}) {
        action(menu + QStringLiteral("CurrentFrame"))->setText(tr("Current frame"));
        action(menu + QStringLiteral("SelectedFrames"))->setText(tr("Selected frames"));
    }
}

} // namespace tessaly
