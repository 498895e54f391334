// "Animation" page.
#include "editor/ui/AnimationPage.h"

#include "document/AnimationDocument.h"
#include "editor/FrameInfoCommands.h"
#include "editor/ShownSizes.h"
#include "editor/commands/CommandIds.h"
#include "editor/ui/CommentEdit.h"
#include "editor/ui/PageLayout.h"
#include "editor/ui/ReadOnlyField.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Builds the animation page and carries values between its controls and the document in both
// directions. Edits of the background and the comment go out through m_commands, loop edits
// through m_repeat inside doc.runCommand. On the way back, refresh fills the controls from the
// document and leaves the loop part to showRepeatState, which also runs after a loop edit. Filling
// the loop controls must not look like user input, so their signals are blocked meanwhile. The
// constructor creates and connects the widgets first, then calls retranslate and refresh, which
// need the complete set.
QLineEdit* readOnlyField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMaximumWidth(80);
    showAsReadOnly(edit);
    return edit;
}

// The sixteen basic colours a colour box offers before any custom one.
QList<QColor> basicColours()
{
    return {QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
            QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
            QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
            QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};
}

} // namespace

// Widgets are created without visible texts; retranslate at the end supplies them, so the first
// display and a later language change share one path. The object names are fixed strings and do
// not depend on the language.
AnimationPage::AnimationPage(CommandRegistry& commands, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
    , m_context(commands.context())
    , m_repeat(commands.context())
{
    setObjectName(QStringLiteral("tabAnimation"));
    auto* layout = new QVBoxLayout(this);
    // Narrow margins: the page must fit the window's smallest height.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    m_sizeGroup = new QGroupBox(this);
    auto* sizeLayout = new QGridLayout(m_sizeGroup);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_heightLabel = new QLabel(m_sizeGroup);
    m_width = readOnlyField(m_sizeGroup, "edAnimWidth");
    m_height = readOnlyField(m_sizeGroup, "edAnimHeight");
    m_changeSize = new QPushButton(m_sizeGroup);
    m_changeSize->setObjectName(QStringLiteral("btnChangeAnimSize"));
    // Stays off until setDocumentControlsEnabled(true) switches it on.
    m_changeSize->setEnabled(false);
    connect(m_changeSize, &QPushButton::clicked, this, &AnimationPage::changeCanvasSizeRequested);
    // One row: the page must fit the window's smallest height.
    sizeLayout->addWidget(m_widthLabel, 0, 0);
    sizeLayout->addWidget(m_width, 0, 1);
    sizeLayout->addWidget(m_heightLabel, 0, 2);
    sizeLayout->addWidget(m_height, 0, 3);
    sizeLayout->addWidget(m_changeSize, 0, 4);
    for (QLineEdit* edit : {m_width, m_height})
        keepRoomForFiveDigits(edit);
    layout->addWidget(m_sizeGroup);

    m_backgroundGroup = new QGroupBox(this);
    auto* backgroundLayout = new QHBoxLayout(m_backgroundGroup);
    m_background = new ColourBox(m_backgroundGroup);
    m_background->setObjectName(QStringLiteral("cbBackgroundColor"));
    m_background->setColours(basicColours());
    m_backgroundButton = new QPushButton(m_backgroundGroup);
    m_backgroundButton->setObjectName(QStringLiteral("btnBackgroundColor"));
    backgroundLayout->addWidget(m_background, 1);
    backgroundLayout->addWidget(m_backgroundButton);
    layout->addWidget(m_backgroundGroup);

    m_loopGroup = new QGroupBox(this);
    auto* loopLayout = new QGridLayout(m_loopGroup);
    m_repeatForever = new QRadioButton(m_loopGroup);
    m_repeatForever->setObjectName(QStringLiteral("rbRepeatForever"));
    m_repeatOnce = new QRadioButton(m_loopGroup);
    m_repeatOnce->setObjectName(QStringLiteral("rbRepeat"));
    m_repeatCount = new QSpinBox(m_loopGroup);
    m_repeatCount->setObjectName(QStringLiteral("seRepeatCount"));
    // Set before valueChanged is connected further down, so setting up the box cannot reach
    // m_repeat as an edit.
    m_repeatCount->setRange(0, kMaxRepeatCount);
    m_timesLabel = new QLabel(m_loopGroup);
    loopLayout->addWidget(m_repeatForever, 0, 0, 1, 3);
    loopLayout->addWidget(m_repeatOnce, 1, 0);
    loopLayout->addWidget(m_repeatCount, 1, 1);
    loopLayout->addWidget(m_timesLabel, 1, 2);
    layout->addWidget(m_loopGroup);

    m_infoGroup = new QGroupBox(this);
    auto* infoLayout = new QFormLayout(m_infoGroup);
    m_ratioLabel = new QLabel(m_infoGroup);
    m_resolutionLabel = new QLabel(m_infoGroup);
    m_bitsLabel = new QLabel(m_infoGroup);
    m_aspectRatio = readOnlyField(m_infoGroup, "edAspectRatio");
    m_colorResolution = readOnlyField(m_infoGroup, "edColorResolution");
    m_bitPerPixel = readOnlyField(m_infoGroup, "edBitPerPixel");
    infoLayout->addRow(m_ratioLabel, m_aspectRatio);
    infoLayout->addRow(m_resolutionLabel, m_colorResolution);
    infoLayout->addRow(m_bitsLabel, m_bitPerPixel);
    layout->addWidget(m_infoGroup);

    m_commentGroup = new QGroupBox(this);
    auto* commentLayout = new QVBoxLayout(m_commentGroup);
    m_comment = new CommentEdit(m_commentGroup);
    m_comment->setObjectName(QStringLiteral("AnimCommentMemo"));
    commentLayout->addWidget(m_comment);
    // The stretch factor of 1 gives the spare height of the page to the comment; the other groups
    // have none.
    layout->addWidget(m_commentGroup, 1);

    // doc refers to the document itself, not to a local copy, so the lambdas below may keep it by
    // reference after the constructor has returned. The document has to outlive this page.
    AnimationDocument& doc = m_context.document;
    connect(m_background, &ColourBox::colourPicked, this, &AnimationPage::applyBackground);
    connect(m_backgroundButton, &QPushButton::clicked, this, &AnimationPage::chooseBackground);
    // The text is handed over when the box reports that it was left, not on each keystroke. Until
    // then the edit exists in the box alone, and a refresh replaces it.
    connect(m_comment, &CommentEdit::left, this,
            [this] { m_commands.run(CommandId::AnimationComment, {.lines = m_comment->lines()}); });
    // A click is the press and the release of one button; pressing the
    // button that is already checked records nothing.
    connect(m_repeatForever, &QRadioButton::clicked, this, [this, &doc] {
        doc.runCommand([&] {
            m_repeat.pressRepeatForever();
            m_repeat.releaseRepeatForever();
        });
        showRepeatState();
    });
    // Uses clicked rather than toggled: clicked comes from the user's action, while toggled would
    // also report the button being unchecked by its neighbour. Both calls sit in one runCommand,
    // as above, and showRepeatState then updates the count box, whose enabled state depends on the
    // choice.
    connect(m_repeatOnce, &QRadioButton::clicked, this, [this, &doc] {
        doc.runCommand([&] {
            m_repeat.pressRepeat();
            m_repeat.releaseRepeat();
        });
        showRepeatState();
    });
    // Fires for each intermediate value while the user types: entering 12 gives changeCount(1) and
    // then changeCount(12), each in its own runCommand. The end of the editing is reported
    // separately through leaveCount, on Enter or when the box loses the focus.
    connect(m_repeatCount, &QSpinBox::valueChanged, this, [this, &doc](int value) {
        doc.runCommand([&] { m_repeat.changeCount(value); });
        showRepeatState();
    });
    connect(m_repeatCount, &QSpinBox::editingFinished, this, [this] { m_repeat.leaveCount(); });

    retranslate();
    refresh();
}

// Sets the fixed texts only; the contents of the fields come from refresh. A new label, title or
// tooltip has to be set here as well, or it would keep its old language after a switch.
void AnimationPage::retranslate()
{
    m_sizeGroup->setTitle(tr("Animation size"));
    m_widthLabel->setText(tr("Width"));
    m_heightLabel->setText(tr("Height"));
    m_changeSize->setText(tr("Change"));
    m_changeSize->setToolTip(tr("Change the canvas size of the animation"));
    m_backgroundGroup->setTitle(tr("Background color"));
    m_background->setToolTip(tr("Background color of the animation"));
    m_backgroundButton->setText(tr("Select..."));
    m_backgroundButton->setToolTip(tr("Choose the background color in the color dialog"));
    m_loopGroup->setTitle(tr("Loop"));
    m_repeatForever->setText(tr("Repeat forever"));
    m_repeatOnce->setText(tr("Repeat"));
    m_timesLabel->setText(tr("times"));
    m_infoGroup->setTitle(tr("Information"));
    m_ratioLabel->setText(tr("Aspect ratio"));
    m_resolutionLabel->setText(tr("Color resolution"));
    m_bitsLabel->setText(tr("Bits per pixel"));
    m_commentGroup->setTitle(tr("Comment"));
}

void AnimationPage::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. The base class still gets the
    // event afterwards.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Works for an empty document too: the number fields are cleared, while background, comment and
// loop state are still taken from the document.
void AnimationPage::refresh()
{
    const AnimationDocument& doc = m_context.document;
    if (doc.isEmpty()) {
        for (QLineEdit* e : {m_width, m_height, m_aspectRatio, m_colorResolution, m_bitPerPixel})
            e->clear();
    } else {
        // Safe to read only in this branch, since an empty document has no first frame. The three
        // information fields show the values of frame 0; those of later frames are not looked at.
        const FrameParams& first = doc.params(0);
        const QSize canvas = shownCanvasSize(doc);
        m_width->setText(QString::number(canvas.width()));
        m_height->setText(QString::number(canvas.height()));
        m_aspectRatio->setText(QString::number(first.GIF_Ratio));
        m_colorResolution->setText(QString::number(first.SamplesPerPixel));
        m_bitPerPixel->setText(QString::number(first.BitsPerSample));
    }
    m_background->setColour(doc.animation().background.toQColor());
    // Also while the box has the focus: a box left over from a replaced
    // document must not write its text into the new one.
    m_comment->setLines(doc.animation().comment);
    showRepeatState();
}

// Copies the state of m_repeat into the loop controls, never the other way round. It runs after
// loop edits, on refresh and when the controls are switched on or off.
void AnimationPage::showRepeatState()
{
    const QSignalBlocker b1(m_repeatForever);
    const QSignalBlocker b2(m_repeatOnce);
    // The two buttons share a parent and so exclude each other. Qt ignores an attempt to uncheck
    // the checked one, but checking the other clears it. When the state changes from forever to
    // counted, the first call therefore has no effect and the second switches both.
    m_repeatForever->setChecked(m_repeat.repeatForever());
    m_repeatOnce->setChecked(!m_repeat.repeatForever());
    // The count box needs both conditions: the loop state must allow a count and the group must be
    // enabled. Testing the group keeps this call from marking the box as enabled while the
    // document controls are off.
    m_repeatCount->setEnabled(m_repeat.countEnabled() && m_loopGroup->isEnabled());
    // Writing only a different value leaves the text alone while the user is typing in the box.
    // The blocker is needed because setValue emits valueChanged, which would run changeCount as
    // though the user had entered the number.
    if (m_repeatCount->value() != m_repeat.repeatCount()) {
        const QSignalBlocker b3(m_repeatCount);
        m_repeatCount->setValue(m_repeat.repeatCount());
    }
}

void AnimationPage::setDocumentControlsEnabled(bool enabled)
{
    // The element type is spelled out because the list mixes pointers to different widget classes,
    // from which it could not be deduced. Switching m_loopGroup covers the radio buttons and the
    // count box inside it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_width, m_height, m_changeSize, m_background, m_backgroundButton, m_comment,
                                                      m_aspectRatio, m_colorResolution, m_bitPerPixel, m_loopGroup})
        w->setEnabled(enabled);
    // Has to follow the loop, as it reads the new state of m_loopGroup. It is also what brings the
    // count box back: with the group off, the box was disabled explicitly, and Qt does not enable
    // such a child together with its parent.
    showRepeatState();
}

void AnimationPage::chooseBackground()
{
    const QColor colour = m_pickColour(m_background->colour(), this);
    // An invalid colour means that nothing was chosen; the box and the document stay as they are.
    if (!colour.isValid())
        return;
    m_background->setColour(colour);
    applyBackground(colour);
}

// Reached from both the colour box and the picker button. With an empty document no command runs,
// so the picked colour stays in the box just until the next refresh.
void AnimationPage::applyBackground(const QColor& colour)
{
    const RgbTriple triple = RgbTriple::fromQColor(colour);
    AnimationDocument& doc = m_context.document;
    if (doc.isEmpty())
        return;
    // The colour is stored once for the animation and again in the parameters of each frame, so it
    // counts as unchanged only if they all agree. With a white animation background, frames 0 and
    // 1 white and frame 2 black, picking white still runs the command. The loop stops at the first
    // difference.
    bool same = doc.animation().background == triple;
    for (int i = 0; same && i < doc.frameCount(); ++i)
        same = doc.params(i).GIF_Background == triple;
    if (same)
        return;
    m_commands.run(CommandId::Background, {.colour = triple});
}

} // namespace tessaly
