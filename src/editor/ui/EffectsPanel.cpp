// The Effects tool's buttons, the choice of the frames they change, and the
// rasterize question before each effect.
#include "editor/ui/EffectsPanel.h"

#include "document/AnimationDocument.h"
#include "editor/EffectCommands.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/ColorEffectsDialog.h"
#include "editor/ui/CommandActions.h"
#include "editor/ui/InfoForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace tessaly {

// Builds the effect buttons and routes their clicks to the command registry. The command buttons
// and the four fixed rotate entries share one trigger, which reads the frame choice and calls
// runEffectCommand; that asks about objects only when the affected frames hold some, runs the
// command and shows its error. Transition and animated text only emit a signal carrying the
// answer, while the colour dialog makes a finished picture and hands it to its command. The code
// here calls updateEnabled only from the constructor, so the owner has to call it again when
// availability changes.
CommandOutcome runEffectCommand(CommandRegistry& registry, const QString& id, const RasterizeQuestion& ask,
                                QWidget* parent, CommandInput input)
{
    if (!registry.isAvailable(id))
        return {CommandStatus::Unavailable, {}};
    // Frames without objects raise no question and leave the caller's includeObjects as it came.
    // With objects, the answer replaces it, and a missing `ask` counts as no.
    if (effectFramesHaveObjects(registry.context().document, input.selectedFrames))
        input.includeObjects = ask ? ask() : false;
    const CommandOutcome outcome = registry.run(id, input);
    if (!outcome.error.isEmpty())
        QMessageBox::warning(parent, QCoreApplication::translate("tessaly::Effects", "Effects"), outcome.error);
    return outcome;
}

EffectsPanel::EffectsPanel(CommandRegistry& commands, QWidget* parent) : QWidget(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("pnlEffects"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);

    m_currentFrame = new QRadioButton(this);
    m_currentFrame->setObjectName(QStringLiteral("rbEffectsCurrentFrame"));
    m_currentFrame->setChecked(true);
    m_selectedFrames = new QRadioButton(this);
    m_selectedFrames->setObjectName(QStringLiteral("rbEffectsSelectedFrames"));
    // One connection is enough: the two radio buttons exclude each other as siblings, so this one
    // toggles on both changes and its bool tells which choice is now in force.
    connect(m_selectedFrames, &QRadioButton::toggled, this, &EffectsPanel::selectedFramesChanged);
    grid->addWidget(m_currentFrame, 0, 0);
    grid->addWidget(m_selectedFrames, 0, 1);

    m_negative = addCommandButton(CommandId::Negative, "btnEffectsNegative");
    m_grayscale = addCommandButton(CommandId::Grayscale, "btnEffectsGrayScale");
    m_monochrome = addCommandButton(CommandId::Monochrome, "btnEffectsMonochrome");
    m_shadow = new QPushButton(this);
    m_shadow->setObjectName(QStringLiteral("btnEffectsShadow"));
    m_blur = new QPushButton(this);
    m_blur->setObjectName(QStringLiteral("btnEffectsBlur"));
    m_flipHorizontal = addCommandButton(CommandId::FlipHorizontal, "btnFlipHorizontally");
    m_flipVertical = addCommandButton(CommandId::FlipVertical, "btnFlipVertically");

    m_rotate = new QToolButton(this);
    m_rotate->setObjectName(QStringLiteral("btnRotate"));
    // A click opens the menu at once; the button has no action of its own.
    m_rotate->setPopupMode(QToolButton::InstantPopup);
    m_rotateMenu = new QMenu(m_rotate);
    m_rotateMenu->setObjectName(QStringLiteral("pmRotate"));
    m_rotateMenu->addAction(effectAction(CommandId::RotateLeft90, "pmRotateLeft_90"));
    m_rotateMenu->addAction(effectAction(CommandId::RotateRight90, "pmRotateRight_90"));
    m_rotateMenu->addAction(effectAction(CommandId::RotateLeft45, "pmRotateLeft_45"));
    m_rotateMenu->addAction(effectAction(CommandId::RotateRight45, "pmRotateRight_45"));
    // Has to stay the fifth entry, because retranslate() gives the menu its texts by position. It
    // is a plain action without a command trigger, so updateEnabled() handles it by name.
    m_rotateCustom = m_rotateMenu->addAction(QString());
    m_rotateCustom->setObjectName(QStringLiteral("pmRotateCustom"));
    m_rotate->setMenu(m_rotateMenu);

    m_colorEffects = new QPushButton(this);
    m_colorEffects->setObjectName(QStringLiteral("btnColorEffects"));
    connect(m_colorEffects, &QPushButton::clicked, this, &EffectsPanel::openColorEffects);
    m_addTransition = new QPushButton(this);
    m_addTransition->setObjectName(QStringLiteral("btnAddTransition"));
    connect(m_addTransition, &QPushButton::clicked, this, [this] {
        // Checked again at the click, before the question, so that the user is not asked about an
        // effect that cannot run.
        if (!m_commands.isAvailable(CommandId::Transition))
            return;
        const AnimationDocument& doc = m_commands.context().document;
        // The && keeps the question back when the frame has no objects; the signal then carries
        // false.
        emit transitionRequested(currentFrameHasObjects(doc) && askRasterize());
    });

    m_addAnimatedText = new QPushButton(this);
    m_addAnimatedText->setObjectName(QStringLiteral("btnAddAnimatedText"));
    connect(m_addAnimatedText, &QPushButton::clicked, this, [this] {
        if (!m_commands.isAvailable(CommandId::AnimText))
            return;
        const AnimationDocument& doc = m_commands.context().document;
        emit animatedTextRequested(currentFrameHasObjects(doc) && askRasterize());
    });

    // The order here is the order on screen, filled row by row in two columns.
    const QList<QWidget*> order = {m_negative, m_grayscale,      m_monochrome,   m_shadow,       m_blur,
                                   m_rotate,   m_flipHorizontal, m_flipVertical, m_colorEffects, m_addTransition,
                                   m_addAnimatedText};
    for (int i = 0; i < order.size(); ++i) {
        order[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Row 0 holds the radio buttons, so the buttons start at row 1: m_rotate, at i = 5, lands
        // in row 3, column 1, and the last, at i = 10, in row 6, column 0.
        grid->addWidget(order[i], 1 + i / 2, i % 2);
    }
    // Needs every button and menu entry to exist, as it writes to them all.
    retranslate();
    updateEnabled();
}

QAction* EffectsPanel::effectAction(const QString& id, const char* name)
{
    // The panel is the action's parent, which is how updateCommandActions() finds it later. The
    // frame choice is read when the action fires, not here, so switching the radio buttons needs
    // no new actions.
    return makeCommandAction(m_commands, id, this, name, false, [this](const QString& command) {
        CommandInput input;
        input.selectedFrames = selectedFrames();
        runEffectCommand(m_commands, command, [this] { return askRasterize(); }, this, input);
    });
}

bool EffectsPanel::selectedFrames() const
{
    return m_selectedFrames->isChecked();
}

// Checking one button unchecks the other. Setting the choice already in force toggles nothing, so
// selectedFramesChanged is not emitted.
void EffectsPanel::setSelectedFrames(bool selected)
{
    (selected ? m_selectedFrames : m_currentFrame)->setChecked(true);
}

QToolButton* EffectsPanel::addCommandButton(const QString& id, const char* name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The prefix keeps the action's object name apart from the button's, as in
    // "actbtnEffectsNegative". The joined bytes live only until this statement ends, so the callee
    // must not keep the pointer.
    QAction* action = effectAction(id, (QByteArray("act") + name).constData());
    // From here on the button takes its text, tooltip and enabled state from the action; change
    // those on the action, as retranslate() does.
    button->setDefaultAction(action);
    return button;
}

bool EffectsPanel::askRasterize()
{
    // The window's question comes first. The panel's own form is made at the first need, then kept
    // for later questions and deleted with the panel.
    if (m_ask)
        return m_ask();
    if (!m_ownQuestion)
        m_ownQuestion = new InfoForm(this);
    return m_ownQuestion->askRasterize();
}

void EffectsPanel::updateEnabled()
{
    // Covers the buttons and menu entries made by effectAction(); the controls below carry no
    // command id and are set one by one.
    updateCommandActions(m_commands, this);
    m_shadow->setEnabled(m_commands.isAvailable(CommandId::Shadow));
    m_blur->setEnabled(m_commands.isAvailable(CommandId::Blur));
    m_rotateCustom->setEnabled(m_commands.isAvailable(CommandId::Rotate));
    m_colorEffects->setEnabled(m_commands.isAvailable(CommandId::ColorEffects));
    m_addTransition->setEnabled(m_commands.isAvailable(CommandId::Transition));
    m_addAnimatedText->setEnabled(m_commands.isAvailable(CommandId::AnimText));
}

void EffectsPanel::openColorEffects()
{
    const AnimationDocument& doc = m_commands.context().document;
    if (!m_commands.isAvailable(CommandId::ColorEffects))
        return;
    // Asked once and used twice: the dialog's source picture and the command must agree on whether
    // the objects are drawn in.
    const bool includeObjects = currentFrameHasObjects(doc) && askRasterize();
    ColorEffectsDialog dialog(effectSourcePicture(doc, includeObjects), this);
    if (dialog.exec() == QDialog::Accepted) {
        CommandInput input;
        // The dialog has already applied the adjustments to the full-size picture, so the command
        // receives the result rather than the slider values.
        input.picture = dialog.adjustedPicture();
        input.includeObjects = includeObjects;
        const CommandOutcome outcome = m_commands.run(CommandId::ColorEffects, input);
        if (!outcome.error.isEmpty())
            QMessageBox::warning(this, QCoreApplication::translate("tessaly::Effects", "Effects"), outcome.error);
    }
    // Emitted after Cancel and after a failed command too, but not when the command was
    // unavailable and no dialog opened.
    emit colorEffectsClosed();
}

void EffectsPanel::retranslate()
{
    const struct {
        QAbstractButton* button;
        QString text;
    } captions[] = {
        {m_negative, tr("  Negative")},
        {m_grayscale, tr("  Grayscale")},
        {m_monochrome, tr("  Monochrome")},
        {m_shadow, tr("  Shadow")},
        {m_blur, tr("  Blur")},
        {m_flipHorizontal, tr("  Flip horizontally")},
        {m_flipVertical, tr("  Flip vertically")},
        {m_rotate, tr("  Rotate")},
        {m_colorEffects, tr("[ Color effects ]")},
        {m_addTransition, tr("[ Transition effect ]")},
        {m_addAnimatedText, tr("[ Animated text ]")},
    };
    for (const auto& c : captions) {
        auto* tool = qobject_cast<QToolButton*>(c.button);
        // Only buttons from addCommandButton() have a default action. The push buttons fail the
        // cast and the rotate button has no default action, so those take the text directly.
        if (QAction* action = tool ? tool->defaultAction() : nullptr) {
            // The button shows the action's icon text, which would otherwise
            // be the text without its leading spaces.
            action->setText(c.text);
            action->setIconText(c.text);
            // The leading spaces serve the button face only: "  Negative" gets the tooltip
            // "Negative".
            action->setToolTip(c.text.trimmed());
        } else {
            c.button->setText(c.text);
        }
    }
    m_currentFrame->setText(tr("Current frame"));
    m_currentFrame->setToolTip(tr("The effects change the current frame"));
    m_selectedFrames->setText(tr("Selected frames"));
    m_selectedFrames->setToolTip(tr("The effects change every selected frame, as one undo step"));
    const QList<QAction*> entries = m_rotateMenu->actions();
    // Paired by position with the order in which the constructor filled the menu; a new entry
    // needs its text at the same place.
    const QStringList texts = {tr("Left at 90 degrees"), tr("Right at 90 degrees"), tr("Left at 45 degrees"),
                               tr("Right at 45 degrees"), tr("Custom value")};
    for (int i = 0; i < entries.size() && i < texts.size(); ++i)
        entries[i]->setText(texts[i]);
}

void EffectsPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace tessaly
