// "Frame" page.
#include "editor/ui/FramePage.h"

#include "document/AnimationDocument.h"
#include "editor/FrameColours.h"
#include "editor/ShownSizes.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/CommentEdit.h"
#include "editor/ui/PageLayout.h"
#include "editor/ui/ReadOnlyField.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Shows one frame's size, position, disposal, interlacing, delay, transparency and comment, and
// turns edits of them into registry commands. GetFrameInfo() fills the controls from the document,
// and m_filling together with signal blockers keeps that filling from being taken for an edit.
// User edits go through runCommand() with a target: the current frame, the selected frames or all
// of them. Resizing, the palette and the pipette are only requested by signals, and a colour
// picked outside comes back through takeTransparentColour(). The constructor creates every control
// before retranslate() and GetFrameInfo() touch them.
QLineEdit* readOnlyField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMaximumWidth(70);
    showAsReadOnly(edit);
    return edit;
}

} // namespace

FramePage::FramePage(CommandRegistry& commands, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_context(commands.context())
{
    setObjectName(QStringLiteral("tabFrame"));
    auto* layout = new QVBoxLayout(this);
    // Narrow margins: the page must fit the window's smallest height.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    m_sizeGroup = new QGroupBox(this);
    auto* sizeLayout = new QGridLayout(m_sizeGroup);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_heightLabel = new QLabel(m_sizeGroup);
    m_xLabel = new QLabel(m_sizeGroup);
    m_yLabel = new QLabel(m_sizeGroup);
    m_width = readOnlyField(m_sizeGroup, "edFrameWidth");
    m_height = readOnlyField(m_sizeGroup, "edFrameHeight");
    m_xPos = readOnlyField(m_sizeGroup, "edFrameXPos");
    m_yPos = readOnlyField(m_sizeGroup, "edFrameYPos");
    m_changeSize = new QPushButton(m_sizeGroup);
    m_changeSize->setObjectName(QStringLiteral("btnChangeFrameSize"));
    // Stays disabled until setDocumentControlsEnabled(true).
    m_changeSize->setEnabled(false);
    connect(m_changeSize, &QPushButton::clicked, this, &FramePage::changeFrameSizeRequested);
    sizeLayout->addWidget(m_widthLabel, 0, 0);
    sizeLayout->addWidget(m_width, 0, 1);
    sizeLayout->addWidget(m_xLabel, 0, 2);
    sizeLayout->addWidget(m_xPos, 0, 3);
    sizeLayout->addWidget(m_heightLabel, 1, 0);
    sizeLayout->addWidget(m_height, 1, 1);
    sizeLayout->addWidget(m_yLabel, 1, 2);
    sizeLayout->addWidget(m_yPos, 1, 3);
    // Beside the boxes rather than under them: the page must fit the
    // window's smallest height.
    sizeLayout->addWidget(m_changeSize, 0, 4, 2, 1, Qt::AlignVCenter);
    for (QLineEdit* edit : {m_width, m_height, m_xPos, m_yPos})
        keepRoomForFiveDigits(edit);
    layout->addWidget(m_sizeGroup);

    m_propertiesGroup = new QGroupBox(this);
    auto* properties = new QGridLayout(m_propertiesGroup);
    m_disposalLabel = new QLabel(m_propertiesGroup);
    m_disposal = new QComboBox(m_propertiesGroup);
    m_disposal->setObjectName(QStringLiteral("cmbDisposal"));
    // Four blank entries, because retranslate() sets texts by index and needs the items to exist.
    // The index is the disposal value itself, 0 to 3, both when a command is sent and when
    // GetFrameInfo() selects an entry.
    for (int i = 0; i < 4; ++i)
        m_disposal->addItem(QString());
    // The Apply menus read their control at the moment of the click, so they send what the page
    // shows then: with "Restore Background" selected, the number is 2.
    m_applyDisposal = makeApplyMenu("Disposal", [this](ApplyTo target) {
        runCommand(CommandId::Disposal, {.target = target, .number = m_disposal->currentIndex()});
    });
    m_interlaced = new QCheckBox(m_propertiesGroup);
    m_interlaced->setObjectName(QStringLiteral("chkInterlaced"));
    m_applyInterlaced = makeApplyMenu("Interlaced", [this](ApplyTo target) {
        runCommand(CommandId::Interlace, {.target = target, .flag = m_interlaced->isChecked()});
    });
    m_delayLabel = new QLabel(m_propertiesGroup);
    m_delay = new QSpinBox(m_propertiesGroup);
    m_delay->setObjectName(QStringLiteral("seDelay"));
    m_delay->setRange(0, kMaxDelay);
    m_applyDelay = makeApplyMenu("Delay", [this](ApplyTo target) {
        // Cleared before the command runs, so that a later editingFinished does not send the same
        // delay once more to the selected frames.
        m_delayEdited = false;
        runCommand(CommandId::Delay, {.target = target, .number = m_delay->value()});
    });
    // The list shows its entries in full only when open, so that the
    // captions and the Apply buttons keep their room in every language.
    m_disposal->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_disposal->setMinimumContentsLength(8);
    properties->setColumnStretch(1, 1);
    properties->addWidget(m_disposalLabel, 0, 0);
    properties->addWidget(m_disposal, 0, 1);
    properties->addWidget(m_applyDisposal.button, 0, 2);
    properties->addWidget(m_interlaced, 1, 0, 1, 2);
    properties->addWidget(m_applyInterlaced.button, 1, 2);
    properties->addWidget(m_delayLabel, 2, 0);
    properties->addWidget(m_delay, 2, 1);
    properties->addWidget(m_applyDelay.button, 2, 2);
    layout->addWidget(m_propertiesGroup);

    m_transparencyGroup = new QGroupBox(this);
    auto* transparency = new QGridLayout(m_transparencyGroup);
    m_transparency = new QCheckBox(m_transparencyGroup);
    m_transparency->setObjectName(QStringLiteral("chkTransparency"));
    m_transparentColour = new ColourBox(m_transparencyGroup);
    m_transparentColour->setObjectName(QStringLiteral("cbTransparentColor"));
    m_colourPalette = new QPushButton(m_transparencyGroup);
    m_colourPalette->setObjectName(QStringLiteral("btnColorPalette"));
    m_chooseInImage = new QPushButton(m_transparencyGroup);
    m_chooseInImage->setObjectName(QStringLiteral("btnChooseTranspColor"));
    m_applyTransparency = makeApplyMenu("Trans", [this](ApplyTo target) { applyTransparencyTo(target); });
    m_changePalette = new QPushButton(m_transparencyGroup);
    m_changePalette->setObjectName(QStringLiteral("btnChangePalette"));
    // The replacement is made by the palette dialog's caller, outside run().
    m_applyPalette = makeApplyMenu("Palette", {});
    transparency->addWidget(m_transparency, 0, 0);
    transparency->addWidget(m_transparentColour, 0, 1);
    transparency->addWidget(m_applyTransparency.button, 0, 2);
    // The longest caption gets a row of its own.
    transparency->addWidget(m_chooseInImage, 1, 0, 1, 3);
    transparency->addWidget(m_colourPalette, 2, 0);
    transparency->addWidget(m_changePalette, 2, 1);
    transparency->addWidget(m_applyPalette.button, 2, 2);
    layout->addWidget(m_transparencyGroup);

    m_commentGroup = new QGroupBox(this);
    auto* commentLayout = new QVBoxLayout(m_commentGroup);
    m_comment = new CommentEdit(m_commentGroup);
    m_comment->setObjectName(QStringLiteral("FrameCommentMemo"));
    commentLayout->addWidget(m_comment);
    layout->addWidget(m_commentGroup, 1);

    // QComboBox emits activated only for a choice by the user, so selecting an entry from code
    // runs no command. A direct choice changes the current frame alone; the Apply menu reaches the
    // others.
    connect(m_disposal, qOverload<int>(&QComboBox::activated), this, [this](int disposal) {
        runCommand(CommandId::Disposal, {.target = ApplyTo::Current, .number = disposal});
    });
    // Uses clicked rather than toggled, since setChecked() from code emits toggled but not
    // clicked.
    connect(m_interlaced, &QCheckBox::clicked, this, [this](bool checked) {
        runCommand(CommandId::Interlace, {.target = ApplyTo::Current, .flag = checked});
    });
    // Typing or stepping only marks the delay as edited; no command runs until the box is left or
    // Enter is pressed. This signal is not blocked while GetFrameInfo() fills the box, so
    // m_filling is what tells the two apart.
    connect(m_delay, &QSpinBox::valueChanged, this, [this] {
        if (!m_filling)
            m_delayEdited = true;
    });
    // Leaving the box carries an edited delay to every selected frame; a
    // pass of the focus without an edit changes nothing.
    connect(m_delay, &QSpinBox::editingFinished, this, [this] {
        if (!m_delayEdited)
            return;
        // The mark goes first: Enter and the later loss of focus both emit editingFinished, and
        // the second must find nothing to do.
        m_delayEdited = false;
        runCommand(CommandId::Delay, {.target = ApplyTo::Selected, .number = m_delay->value()});
    });
    // Unlike disposal and interlacing, direct changes to transparency go to the selected frames,
    // not just the current one. The check box and the colour travel together in one command.
    connect(m_transparency, &QCheckBox::clicked, this, [this] { applyTransparencyTo(ApplyTo::Selected); });
    connect(m_transparentColour, &ColourBox::colourPicked, this, [this] { applyTransparencyTo(ApplyTo::Selected); });
    // The colours are collected only when the list is about to open, so moving from frame to frame
    // does not pay for counting them.
    connect(m_transparentColour, &ColourBox::aboutToShowList, this, &FramePage::fillTransparentColourList);
    connect(m_colourPalette, &QPushButton::clicked, this, &FramePage::choosePaletteColour);
    connect(m_chooseInImage, &QPushButton::clicked, this, &FramePage::chooseTransparentColourRequested);
    connect(m_changePalette, &QPushButton::clicked, this, &FramePage::changePaletteRequested);
    // The comment is sent as a whole when the edit reports that it was left, not at each
    // keystroke. No target is given here.
    connect(m_comment, &CommentEdit::left, this, [this] {
        runCommand(CommandId::FrameComment, {.lines = m_comment->lines()});
    });

    // Both calls need the finished page: the first gives the blank controls their texts, the
    // second puts them in the state for no frame.
    retranslate();
    GetFrameInfo(-1);
}

// Builds one Apply button with its two-entry menu and wires all three choices to `apply`. `name`
// goes into the object names: "Delay" gives btnApplyDelay, pmApplyDelay, menuApplyDelayToSel and
// menuApplyDelayToAll. The texts stay blank until retranslate().
FramePage::ApplyMenu FramePage::makeApplyMenu(const char* name, const std::function<void(ApplyTo)>& apply)
{
    ApplyMenu menu;
    // The page is only the first parent; adding the button to a group's layout moves it to that
    // group box.
    menu.button = new QToolButton(this);
    menu.button->setObjectName(QStringLiteral("btnApply%1").arg(QLatin1String(name)));
    // The button part applies to the current frame; the arrow opens the menu
    // without applying anything first.
    menu.button->setPopupMode(QToolButton::MenuButtonPopup);
    // setMenu() does not take ownership, so the button is made the menu's parent here to have it
    // deleted along with it.
    auto* popup = new QMenu(menu.button);
    popup->setObjectName(QStringLiteral("pmApply%1").arg(QLatin1String(name)));
    menu.toSelected = popup->addAction(QString());
    menu.toSelected->setObjectName(QStringLiteral("menuApply%1ToSel").arg(QLatin1String(name)));
    menu.toAll = popup->addAction(QString());
    menu.toAll->setObjectName(QStringLiteral("menuApply%1ToAll").arg(QLatin1String(name)));
    menu.button->setMenu(popup);
    menu.menu = popup;
    // Calling an empty std::function would throw, so this case gets its own connections and
    // returns early.
    if (!apply) {
        connect(menu.toSelected, &QAction::triggered, this, [this] { emit paletteApplyRequested(ApplyTo::Selected); });
        connect(menu.toAll, &QAction::triggered, this, [this] { emit paletteApplyRequested(ApplyTo::All); });
        connect(menu.button, &QToolButton::clicked, this, [this] { emit paletteApplyRequested(ApplyTo::Current); });
        return menu;
    }
    // The lambdas capture `apply` by value, as the reference parameter may be gone by the time an
    // entry is clicked.
    connect(menu.toSelected, &QAction::triggered, this, [apply] { apply(ApplyTo::Selected); });
    connect(menu.toAll, &QAction::triggered, this, [apply] { apply(ApplyTo::All); });
    connect(menu.button, &QToolButton::clicked, this, [apply] { apply(ApplyTo::Current); });
    return menu;
}

void FramePage::retranslate()
{
    m_sizeGroup->setTitle(tr("Frame size and position"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    m_xLabel->setText(tr("Horizontal position"));
    m_yLabel->setText(tr("Vertical position"));
    m_changeSize->setText(tr("Change"));
    m_changeSize->setToolTip(tr("Change the size and position of the frames"));

    m_propertiesGroup->setTitle(tr("Frame properties"));
    m_disposalLabel->setText(tr("Disposal"));
    // The order has to match the disposal values: the entry's position is what is sent to the
    // command and compared with GIF_Action. A fifth text would also need a fifth item in the
    // constructor.
    const QStringList disposals = {tr("Undefined"), tr("Leave"), tr("Restore Background"), tr("Restore Previous")};
    for (int i = 0; i < disposals.size(); ++i)
        m_disposal->setItemText(i, disposals[i]);
    m_interlaced->setText(tr("Interlaced"));
    m_delayLabel->setText(tr("Delay (1/100 sec)"));

    m_transparencyGroup->setTitle(tr("Transparency and palette"));
    m_transparency->setText(tr("Transparency"));
    m_transparentColour->setToolTip(tr("Transparent color: the colors of this frame are listed when the list opens"));
    m_colourPalette->setText(tr("Color palette"));
    m_colourPalette->setToolTip(tr("Choose the transparent color in the color dialog"));
    m_chooseInImage->setText(tr("Choose transparent color into the image"));
    m_chooseInImage->setToolTip(tr("Pick the transparent color with the pipette on the frame"));
    m_changePalette->setText(tr("Change palette"));
    m_changePalette->setToolTip(tr("Show the palette of the frame and replace its colors"));
    m_applyPalette.button->setToolTip(tr("Replace the palette color last changed in the other frames as well"));
    m_commentGroup->setTitle(tr("Frame comment"));

    m_applyDelay.menu->setTitle(tr("Delay"));
    m_applyDisposal.menu->setTitle(tr("Disposal"));
    m_applyInterlaced.menu->setTitle(tr("Interlace"));
    m_applyTransparency.menu->setTitle(tr("Transparency"));
    m_applyPalette.menu->setTitle(tr("Palette"));
    // The list holds pointers to the page's own ApplyMenu members, so a new Apply menu has to be
    // added here or its button and entries stay blank.
    for (ApplyMenu* menu : {&m_applyDisposal, &m_applyInterlaced, &m_applyDelay, &m_applyTransparency, &m_applyPalette}) {
        menu->button->setText(tr("Apply"));
        menu->toSelected->setText(tr("Apply to selected frames"));
        menu->toAll->setText(tr("Apply to all"));
    }
}

void FramePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void FramePage::runCommand(const QString& id, const CommandInput& input)
{
    m_commands.run(id, input);
}

// Shows frame `index`; an index outside the document, such as -1, empties the page. Nothing is
// written to the document. An edited delay that was not yet sent is dropped, because the box now
// shows the value of the frame being filled in.
void FramePage::GetFrameInfo(int index)
{
    AnimationDocument& doc = m_context.document;
    // Setting a control can lead back here through a signal; the nested call returns, and the
    // outer one finishes its filling.
    if (m_filling)
        return;
    m_filling = true;
    // The blockers last until the function returns, so they cover both branches below. The delay
    // box is left out and relies on m_filling.
    const QSignalBlocker b1(m_disposal);
    const QSignalBlocker b2(m_interlaced);
    const QSignalBlocker b3(m_transparency);
    if (index < 0 || index >= doc.frameCount()) {
        for (QLineEdit* e : {m_width, m_height, m_xPos, m_yPos})
            e->clear();
        m_disposal->setCurrentIndex(-1);
        m_interlaced->setChecked(false);
        m_delay->setValue(0);
        m_transparency->setChecked(false);
        m_transparentColour->clear();
        m_comment->setLines({});
    } else {
        const int delay = delayForPanel(doc, index);
        const FrameParams& p = doc.params(index);
        const QSize size = shownFrameSize(doc, index);
        m_width->setText(QString::number(size.width()));
        m_height->setText(QString::number(size.height()));
        m_xPos->setText(QString::number(p.GIF_XPos));
        m_yPos->setText(QString::number(p.GIF_YPos));
        // A value above 3 has no entry in the list, so the box shows no choice: 2 selects "Restore
        // Background", 5 gives -1.
        m_disposal->setCurrentIndex(p.GIF_Action <= 3 ? p.GIF_Action : -1);
        m_interlaced->setChecked(p.GIF_Interlaced);
        m_delay->setValue(delay);
        m_transparency->setChecked(p.GIF_FlagTranspColor);
        // The list of another frame's colours is dropped; it is rebuilt for
        // this frame when it opens.
        m_transparentColour->clear();
        m_transparentColour->setColour(p.GIF_TranspColor.toQColor());
        m_comment->setLines(p.GIF_Comments);
    }
    // The edit mark is reset while m_filling is still set, so the page comes out of the filling
    // with no pending delay.
    m_delayEdited = false;
    m_filling = false;
}

// Switches the controls that work on a frame. The palette's Apply button also needs
// m_paletteApply, so enabling the page does not by itself enable that button.
void FramePage::setDocumentControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_width, m_height, m_xPos, m_yPos, m_disposal, m_applyDisposal.button, m_interlaced,
             m_applyInterlaced.button, m_delay, m_applyDelay.button, m_transparency, m_transparentColour,
             m_colourPalette, m_applyTransparency.button, m_comment})
        w->setEnabled(enabled);
    m_documentControls = enabled;
    for (QWidget* w : std::initializer_list<QWidget*>{m_changeSize, m_chooseInImage, m_changePalette})
        w->setEnabled(enabled);
    m_applyPalette.button->setEnabled(enabled && m_paletteApply);
}

// Remembers the wish even while the document controls are off. With this call and
// setDocumentControlsEnabled() each combining both flags, the order of the two calls does not
// matter.
void FramePage::setPaletteApplyEnabled(bool enabled)
{
    m_paletteApply = enabled;
    m_applyPalette.button->setEnabled(m_documentControls && enabled);
}

// Takes a colour found outside the page and applies it to the selected frames. The box must be set
// first, since applyTransparencyTo() reads the colour from there. The check box is not changed, so
// its present state goes along. An invalid colour leaves everything as it was.
void FramePage::takeTransparentColour(const QColor& colour)
{
    if (!colour.isValid())
        return;
    m_transparentColour->setColour(colour);
    applyTransparencyTo(ApplyTo::Selected);
}

// Leaves out the palette's menu, whose entries emit a signal instead of running a command.
QList<QMenu*> FramePage::applyMenus() const
{
    return {m_applyDelay.menu, m_applyDisposal.menu, m_applyInterlaced.menu, m_applyTransparency.menu};
}

// Sends the check box and the colour as one command. Without a valid colour in the box nothing
// runs, whichever control asked for it.
void FramePage::applyTransparencyTo(ApplyTo target)
{
    const QColor colour = m_transparentColour->colour();
    if (!colour.isValid())
        return;
    runCommand(CommandId::Transparency,
               {.target = target, .flag = m_transparency->isChecked(), .colour = RgbTriple::fromQColor(colour)});
}

void FramePage::fillTransparentColourList()
{
    const AnimationDocument& doc = m_context.document;
    const int current = doc.currentIndex();
    // With no current frame there is no picture to count, and the list keeps what it had.
    if (current < 0 || current >= doc.frameCount())
        return;
    QList<ColourValue> found;
    // `found` is what gets listed, while the returned total can be larger. If 300 came back with
    // 256 entries filled in, the list would hold 256 colours and a note naming both numbers.
    const int total = HowManyColors(doc.picture(current), found, kMaxListedFrameColours);
    QList<QColor> colours;
    colours.reserve(found.size());
    for (ColourValue c : found)
        colours.append(RgbTriple::fromValue(c).toQColor());
    m_transparentColour->setColours(colours);
    if (total > found.size())
        m_transparentColour->addNote(
            tr("The frame has %1 colors; the first %2 are listed").arg(total).arg(found.size()));
}

void FramePage::choosePaletteColour()
{
    // The picker starts from the colour now in the box. An invalid result ends the matter, with
    // neither the box nor the frames changed.
    const QColor colour = m_pickColour(m_transparentColour->colour(), this);
    if (!colour.isValid())
        return;
    m_transparentColour->setColour(colour);
    applyTransparencyTo(ApplyTo::Selected);
}

} // namespace tessaly
