// AnimTextForm: gathers the text, its formats and the effects, previews the
// run and inserts it through the operations of generators/animtext.
#include "generators/ui/AnimTextForm.h"

#include "app/ui/UserDialogs.h"
#include "document/AnimationDocument.h"
#include "editor/FrameProgress.h"
#include "editor/ui/CheckerBrush.h"
#include "generators/animtext/AnimTextCommand.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/transitions/TransitionEffects.h"
#include "generators/ui/RichTextEditor.h"
#include "generators/ui/TextPositionForm.h"
#include "platform/WorkingSet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QKeyEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace tessaly {

namespace {

// Lets the user type formatted text, choose how it comes and goes, watch the result and insert it
// into the document. prepare() takes the background from the document and sets CanWork, without
// which the edit handlers do nothing. options() reads the widgets into one value, and the still
// picture, the preview and the insertion are all made from it. Edits end in renderText(), while a
// change of effect, smoothness or time only drops the preview. FUpdating marks the moments when
// the controls follow the text, so that their signals do not change the text in turn. done() shuts
// the gate again and lets the pictures go.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Also the fallback in prepare() when the size box holds nothing that parses.
constexpr int kDefaultFontSize = 14;
constexpr const char* kFontSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                      "20", "22", "24", "26", "28", "36", "48", "72"};
// Alignment buttons by their tag: left, right, centre, justify.
constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};

// The item data carries the effect number and 0 stands for no effect, so options() reads the data
// and does not depend on the order of the list.
QComboBox* effectList(QWidget* parent, const char* name)
{
    auto* list = named(new QComboBox(parent), name);
    list->addItem(QString(), 0); // "No", named by retranslate
    for (const int effect : animtext::animTextEffects())
        list->addItem(transitions::effectName(effect), effect); // the names stand in both languages
    list->setMaxVisibleItems(20);
    return list;
}


QSlider* smoothnessBar(QWidget* parent, const char* name)
{
    auto* bar = named(new QSlider(Qt::Horizontal, parent), name);
    bar->setRange(animtext::kMinSmoothness, animtext::kMaxSmoothness);
    bar->setValue(animtext::kDefaultSmoothness);
    // One tick for every second value of the bar.
    bar->setTickInterval(2);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

// m_ownDialogs is declared before m_dialogs in the class, so it already exists when m_dialogs
// takes its pointer. The widgets are made first, then connected, and named last by retranslate().
AnimTextForm::AnimTextForm(QWidget* parent)
    : QDialog(parent), m_ownDialogs(std::make_unique<UserDialogs>()), m_dialogs(m_ownDialogs.get())
{
    setObjectName(QStringLiteral("AnimTextForm"));
    setModal(true);

    m_tabs = named(new QTabWidget(this), "PageControl1");
    auto* textPage = named(new QWidget(m_tabs), "tabFirstText");
    auto* showPage = named(new QWidget(m_tabs), "tabFirstShow");
    auto* hidePage = named(new QWidget(m_tabs), "tabFirstHide");
    // Made before buildEffectPage() runs, because that function only places the list it is given;
    // the hiding page passes null and gets no time row.
    m_duration = named(new QComboBox(showPage), "cmbTransitionTime1");
    buildTextPage(textPage);
    buildEffectPage(showPage, m_showEffect, m_showSmoothness, m_duration);
    buildEffectPage(hidePage, m_hideEffect, m_hideSmoothness, nullptr);
    // buildEffectPage() gives the widgets of both pages the same names, so they are told apart
    // here.
    m_showEffect->setObjectName(QStringLiteral("cmbTransition1Show"));
    m_showSmoothness->setObjectName(QStringLiteral("spSmoothTrack"));
    m_hideEffect->setObjectName(QStringLiteral("cmbTransition1Hide"));
    m_hideSmoothness->setObjectName(QStringLiteral("spSmoothTrack2"));
    // setCurrentIndex() wants a place in the list and not an effect number, hence the conversion.
    m_showEffect->setCurrentIndex(animtext::animTextEffectEntry(1)); // Cross Fade
    m_hideEffect->setCurrentIndex(0);
    // The texts stay empty until retranslate() derives them from the milliseconds kept as item
    // data.
    for (size_t i = 0; i < animtext::kDurationsMs.size(); ++i)
        m_duration->addItem(QString(), animtext::kDurationsMs[i]);
    m_duration->setCurrentIndex(animtext::kDefaultDurationEntry);
    m_tabs->addTab(textPage, QString());
    m_tabs->addTab(showPage, QString());
    m_tabs->addTab(hidePage, QString());

    // Made without a parent because the scroll area takes ownership in setWidget().
    m_textView = named(new QLabel, "PreviewImageText1");
    m_textView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(m_textView);
    // The label keeps its own size and scrolls when it is larger than the area, so renderText()
    // has to call adjustSize() after each new picture.
    scroller->setWidgetResizable(false);
    scroller->setMinimumSize(360, 240);
    m_position = named(new QPushButton(this), "spTextChangePositionButton");
    m_view = named(new QPushButton(this), "spCreateTransitionButton3");
    m_ok = named(new QPushButton(this), "btnOK");
    m_cancel = named(new QPushButton(this), "btnCancel");

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_tabs, 0, 0, 2, 1);
    layout->addWidget(scroller, 0, 1);
    auto* previewButtons = new QHBoxLayout;
    previewButtons->addWidget(m_position);
    previewButtons->addWidget(m_view);
    layout->addLayout(previewButtons, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);

    // Enter means OK; the other buttons take it only when they have the
    // focus and are pressed with the space bar.
    for (QPushButton* button : {m_position, m_view, m_cancel})
        button->setAutoDefault(false);
    m_ok->setDefault(true);
    connect(m_position, &QPushButton::clicked, this, &AnimTextForm::changeTextOrigin);
    connect(m_view, &QPushButton::clicked, this, &AnimTextForm::viewAnimation);
    connect(m_ok, &QPushButton::clicked, this, &AnimTextForm::accept);
    connect(m_cancel, &QPushButton::clicked, this, &AnimTextForm::reject);
    // renderText() draws on the text page only, so a redraw that fell due while another page was
    // open is made up for on the way back.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            renderText();
    });
    // A changed effect or time makes the preview out of date.
    for (QComboBox* list : {m_showEffect, m_hideEffect, m_duration})
        connect(list, &QComboBox::currentIndexChanged, this, &AnimTextForm::stopPreview);
    for (QSlider* bar : {m_showSmoothness, m_hideSmoothness})
        connect(bar, &QSlider::valueChanged, this, &AnimTextForm::stopPreview);

    // Single shot, because the pictures have delays of their own and showPreviewPicture() starts
    // the timer anew with the next one.
    m_playTimer.setSingleShot(true);
    connect(&m_playTimer, &QTimer::timeout, this, [this] {
        // An empty preview would make the remainder below a division by zero. With 12 pictures,
        // number 11 is followed by 12 % 12 = 0, so the run loops.
        if (!m_preview.empty())
            showPreviewPicture((m_shown + 1) % int(m_preview.size()));
    });
    // Typing redraws once the typist pauses, not at every key.
    m_typingTimer.setSingleShot(true);
    // Starting a running timer restarts it, so the 400 ms count from the last change.
    m_typingTimer.setInterval(400);
    connect(&m_typingTimer, &QTimer::timeout, this, &AnimTextForm::renderText);
    // Has to come after both page builders, since it writes to every label and button they make.
    retranslate();
}

// Defined here, where UserDialogs is a complete type, which the unique_ptr needs to delete it.
AnimTextForm::~AnimTextForm() = default;

// Start values are set before the signals are connected, and CanWork is still false, so building
// the page draws nothing.
void AnimTextForm::buildTextPage(QWidget* page)
{
    m_fontName = named(new QFontComboBox(page), "FontName1");
    m_fontName->setCurrentFont(QFont(QStringLiteral("Tahoma")));
    m_fontSize = named(new QComboBox(page), "FontSize1");
    m_fontSize->setEditable(true);
    for (const char* size : kFontSizes)
        m_fontSize->addItem(QLatin1String(size));
    m_fontSize->setCurrentText(QString::number(kDefaultFontSize));
    // Digits only; the value is checked when it is applied.
    m_fontSize->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_fontSize));
    m_fontColour = named(new QPushButton(page), "FontColor1");
    m_bold = named(new QToolButton(page), "BoldButton1");
    m_italic = named(new QToolButton(page), "ItalicButton1");
    m_underline = named(new QToolButton(page), "UnderlineButton1");
    const char* alignNames[] = {"LeftAlign1", "RightAlign1", "CenterAlign1", "JustifyAlign1"};
    // The tag indexes both m_align and kAlignments, so the names above must keep the same order:
    // left, right, centre, justify.
    for (int tag = 0; tag < 4; ++tag) {
        m_align[tag] = named(new QToolButton(page), alignNames[tag]);
        m_align[tag]->setCheckable(true);
        // Auto-exclusive buttons of one parent release each other; the style buttons are not
        // auto-exclusive and stay independent.
        m_align[tag]->setAutoExclusive(true);
        connect(m_align[tag], &QToolButton::clicked, this, [this, tag] { setAlignment(tag); });
    }
    m_align[0]->setChecked(true);
    for (QToolButton* style : {m_bold, m_italic, m_underline})
        style->setCheckable(true);
    m_shadow = named(new QCheckBox(page), "chkobjSoftShadow1");
    m_editor = named(new RichTextEditor(page), "Editor1");

    auto* layout = new QVBoxLayout(page);
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(m_fontName, 1);
    fonts->addWidget(m_fontSize);
    fonts->addWidget(m_fontColour);
    layout->addLayout(fonts);
    auto* styles = new QHBoxLayout;
    for (QToolButton* button : {m_bold, m_italic, m_underline})
        styles->addWidget(button);
    styles->addSpacing(12);
    for (QToolButton* button : m_align)
        styles->addWidget(button);
    styles->addStretch();
    styles->addWidget(m_shadow);
    layout->addLayout(styles);
    layout->addWidget(m_editor, 1);

    // The signal is clicked and not toggled: showFormatAt() sets the buttons with setChecked(),
    // which does not emit clicked, so showing a format never applies it.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    connect(m_underline, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    // Unlike clicked, this signal also comes when showFormatAt() sets the font; mergeFormat() then
    // returns because FUpdating is set.
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        mergeFormat(format);
    });
    connect(m_fontSize, &QComboBox::currentTextChanged, this, &AnimTextForm::fontSizeEdited);
    // Enter in the size box only ends the typing: the size applies as it is typed.
    m_fontSize->lineEdit()->installEventFilter(this);
    m_fontColour->setAutoDefault(false);
    connect(m_fontColour, &QPushButton::clicked, this, &AnimTextForm::chooseFontColour);
    // done() unticks the box after clearing CanWork, so closing the dialog does not cause a
    // redraw.
    connect(m_shadow, &QCheckBox::toggled, this, [this] {
        if (CanWork && !FUpdating)
            renderText();
    });
    // Both signals are needed: the format can change while the cursor stays put, and the cursor
    // can move to a paragraph that differs only in its alignment.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &AnimTextForm::showFormatAt);
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &AnimTextForm::showFormatAt);
    // Qt emits this for formatting as well as for typing. After a format change mergeFormat()
    // draws at once, and renderText() stops the timer that was started here.
    connect(m_editor, &QTextEdit::textChanged, this, &AnimTextForm::textChanged);
}

// Hands the new list and bar back through the pointer references. Whether `duration` is given also
// tells the two pages apart: with it the labels are kept as those of the showing page, without it
// as those of the hiding page.
void AnimTextForm::buildEffectPage(QWidget* page, QComboBox*& effects, QSlider*& smoothness, QComboBox* duration)
{
    effects = effectList(page, "effects");
    smoothness = smoothnessBar(page, "smoothness");
    auto* effectLabel = new QLabel(page);
    auto* smoothLabel = new QLabel(page);
    auto* layout = new QGridLayout(page);
    layout->addWidget(effectLabel, 0, 0);
    layout->addWidget(effects, 0, 1);
    layout->addWidget(smoothLabel, 1, 0);
    layout->addWidget(smoothness, 1, 1);
    if (duration) {
        m_showLabel = effectLabel;
        m_showSmoothLabel = smoothLabel;
        m_durationLabel = new QLabel(page);
        layout->addWidget(m_durationLabel, 2, 0);
        layout->addWidget(duration, 2, 1);
    } else {
        m_hideLabel = effectLabel;
        m_hideSmoothLabel = smoothLabel;
    }
    // The empty row 3 takes the spare height and keeps the controls at the top.
    layout->setRowStretch(3, 1);
}

// Null brings back the dialog's own UserDialogs, so m_dialogs is never null and its users need not
// check it.
void AnimTextForm::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs ? dialogs : m_ownDialogs.get();
}

void AnimTextForm::setTextPositionForm(TextPositionForm* form)
{
    m_positionForm = form;
}

int AnimTextForm::openForCurrentFrame(EditContext context, bool makeObjectsRaster)
{
    prepare(context, makeObjectsRaster);
    return m_dialogs->runDialog(*this);
}

// Only the addresses of the document and the journal are kept, so both must outlive the use of the
// dialog. Everything that belongs to one opening is set anew here: background, seed, origin and
// text.
void AnimTextForm::prepare(EditContext context, bool makeObjectsRaster)
{
    m_document = &context.document;
    m_journal = &context.journal;
    m_progress = context.progress;
    // Comes before the index and the background are read from the document, so that both see its
    // result.
    m_document->flushCanvasCommit();
    baseFrame = m_document->currentIndex();
    const animtext::AnimTextBackground background = animtext::animTextBackground(*m_document, makeObjectsRaster);
    m_background = background.picture;
    // Keeps what was really done to the background, which need not be what the caller asked for;
    // accept() passes it on to the insertion.
    DoRaster = background.rasterized;
    // One seed for the whole opening. The preview and the insertion both get it through options(),
    // so pieces scattered at random fall in the same places in both.
    m_seed = QRandomGenerator::global()->generate();
    m_origin = QPoint(0, 0);
    stopPreview();
    // renderText() draws only while the text page is the current one.
    m_tabs->setCurrentIndex(0);

    // The text starts as a hint in the chosen format, selected so typing replaces it.
    m_editor->clear();
    QTextCharFormat format;
    format.setFontFamilies({m_fontName->currentFont().family()});
    format.setFontPointSize(animtext::parseFontSize(m_fontSize->currentText()).value_or(kDefaultFontSize));
    format.setForeground(m_colour);
    // The editor is empty here, so this sets the format that the inserted hint takes on.
    m_editor->setCurrentCharFormat(format);
    m_editor->insertPlainText(tr("Enter your text"));
    m_editor->selectAll();
    // On a first opening, or one after done(), the handlers were idle while the editor was being
    // filled. From here on they act, and the call below draws the first picture.
    CanWork = true;
    renderText();
    m_editor->setFocus();
}

// Reads the widgets at the moment of the call. Code that needs the same choices twice keeps a
// copy, as viewAnimation() does.
animtext::AnimTextOptions AnimTextForm::options() const
{
    animtext::AnimTextOptions options;
    options.html = m_editor->toHtml();
    options.shadow = m_shadow->isChecked();
    options.origin = m_origin;
    options.showEffect = m_showEffect->currentData().toInt();
    options.hideEffect = m_hideEffect->currentData().toInt();
    options.showSmoothness = m_showSmoothness->value();
    options.hideSmoothness = m_hideSmoothness->value();
    options.durationMs = m_duration->currentData().toInt();
    options.seed = m_seed;
    return options;
}

// toHtml() returns markup even for an empty editor, so the string itself being empty would say
// nothing.
bool AnimTextForm::textIsEmpty() const
{
    return !animtext::hasVisibleText(m_editor->toHtml());
}

// Draws at once and cancels a redraw still waiting from typing, which would only repeat the work.
void AnimTextForm::renderText()
{
    if (!CanWork || !m_document || m_tabs->currentIndex() != 0)
        return;
    m_typingTimer.stop();
    m_textPicture = animtext::renderTextPicture(m_background, options());
    // During a preview the label belongs to the running pictures. The new text picture is still
    // kept, and stopPreview() puts it back on the label.
    if (!isPlaying()) {
        m_textView->setPixmap(pixmapOverChecker(m_textPicture));
        m_textView->adjustSize();
    }
}

// With nothing selected, the format goes to the word under the cursor. The cursor is a copy, so
// the user sees no selection appear.
void AnimTextForm::mergeFormat(const QTextCharFormat& format)
{
    if (!CanWork || FUpdating)
        return;
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Sets the format for what is typed next, which the copied cursor above does not reach.
    m_editor->mergeCurrentCharFormat(format);
    renderText();
}

// The range check guards the index into kAlignments. The alignment goes to the paragraphs of the
// selection or to the one with the cursor.
void AnimTextForm::setAlignment(int tag)
{
    if (!CanWork || FUpdating || tag < 0 || tag > 3)
        return;
    m_editor->setAlignment(kAlignments[tag]);
    renderText();
}

// Runs at every keystroke: typing 28 calls it with "2" and then with "28". Text that does not
// parse as a size leaves the format as it was.
void AnimTextForm::fontSizeEdited(const QString& text)
{
    if (!CanWork || FUpdating)
        return;
    if (text.isEmpty()) {
        m_fontSize->setEditText(QStringLiteral("1")); // comes back here with "1"
        return;
    }
    const std::optional<int> size = animtext::parseFontSize(text);
    if (!size)
        return;
    QTextCharFormat format;
    format.setFontPointSize(*size);
    mergeFormat(format);
}

// The chooser opens at m_colour, which showFormatAt() keeps at the colour under the cursor.
// Cancelling leaves both the colour and the text alone.
void AnimTextForm::chooseFontColour()
{
    if (!CanWork)
        return;
    QColorDialog chooser(m_colour, this);
    if (m_dialogs->runDialog(chooser) != QDialog::Accepted)
        return;
    m_colour = chooser.selectedColor();
    QTextCharFormat format;
    format.setForeground(m_colour);
    mergeFormat(format);
}

// Brings the controls in line with the text at the cursor. The rollback restores the earlier value
// of FUpdating on leaving, so a nested call does not clear the flag too soon.
void AnimTextForm::showFormatAt()
{
    const QScopedValueRollback<bool> updating(FUpdating, true);
    const QTextCharFormat format = m_editor->currentCharFormat();
    if (!format.fontFamilies().toStringList().isEmpty())
        m_fontName->setCurrentFont(QFont(format.fontFamilies().toStringList().front()));
    // A size of 0 means that the format sets none; the box then keeps what it shows.
    if (format.fontPointSize() > 0)
        m_fontSize->setEditText(QString::number(qRound(format.fontPointSize())));
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    // Without a foreground of its own the text leaves m_colour at the last known colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        m_colour = format.foreground().color();
    // The comparison below is for equality, so bits outside the horizontal ones have to go first.
    const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    for (int tag = 0; tag < 4; ++tag)
        if (alignment == kAlignments[tag])
            m_align[tag]->setChecked(true);
}

// The preview no longer matches the text and goes at once, while the redraw waits for a pause in
// typing.
void AnimTextForm::textChanged()
{
    stopPreview();
    if (CanWork)
        m_typingTimer.start();
}

void AnimTextForm::viewAnimation()
{
    if (!m_document)
        return;
    if (textIsEmpty()) {
        m_dialogs->showError(this, animtext::emptyTextMessage());
        return;
    }
    stopPreview();
    m_tabs->setCurrentIndex(0);
    // Brings the label to the size of the text picture; showPreviewPicture() changes the picture
    // but not the size.
    renderText();
    {
        // The progress window shows while the effects' pictures are made;
        // its Cancel leaves no preview.
        const animtext::AnimTextOptions chosen = options();
        FrameProgressRun run(*m_document, m_progress, animtext::animTextEffectPictureCount(chosen));
        m_preview = animtext::buildAnimText(m_background, chosen, &run);
    }
    if (m_preview.empty())
        return;
    // The preview loops, so its bare background passes quickly.
    m_preview.back().delayMs = animtext::kStepDelayMs;
    showPreviewPicture(0);
}

// `index` must lie within m_preview: callers pass 0 after checking that it is not empty, or a
// remainder by its size.
void AnimTextForm::showPreviewPicture(int index)
{
    m_shown = index;
    const animtext::AnimTextPicture& item = m_preview[size_t(index)];
    m_textView->setPixmap(pixmapOverChecker(item.picture));
    // A delay of 0 becomes 10 ms and one of 100 stays 100, so the loop cannot spin without a
    // pause.
    m_playTimer.start(std::max(10, item.delayMs));
}

void AnimTextForm::stopPreview()
{
    // Read before the timer stops, since isPlaying() asks the timer. Without a running preview the
    // label already shows the text and is left alone.
    const bool wasPlaying = isPlaying();
    m_playTimer.stop();
    m_preview.clear();
    if (wasPlaying && !m_textPicture.isNull())
        m_textView->setPixmap(pixmapOverChecker(m_textPicture));
}

// Returning true swallows the key. Otherwise Enter in the size box would go on to the dialog and
// press its default button, OK.
bool AnimTextForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fontSize->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AnimTextForm::changeTextOrigin()
{
    if (!m_document || !CanWork)
        return;
    stopPreview();
    // Holds a form made only for this call, which is deleted on return; a form set from outside is
    // used but not owned.
    std::unique_ptr<TextPositionForm> own;
    TextPositionForm* form = m_positionForm;
    if (!form) {
        own = std::make_unique<TextPositionForm>(this);
        form = own.get();
    }
    // The options carry the present origin, so the form is given the place chosen before.
    form->setPreviewTransitionPosition(m_background, options());
    if (m_dialogs->runDialog(*form) == QDialog::Accepted) {
        m_origin = form->textOrigin();
        renderText();
    }
    // Done for either answer, because a form set from outside lives on after this call.
    form->clearPreview();
}

// Inserts first and closes only on success. A returned message, a refused command and an exception
// all end up in `error`, and then the dialog stays open with the text and the choices intact.
void AnimTextForm::accept()
{
    if (!m_document)
        return;
    if (textIsEmpty()) {
        m_dialogs->showError(this, animtext::emptyTextMessage());
        return;
    }
    stopPreview();
    m_tabs->setCurrentIndex(0);
    renderText();
    QString error;
    try {
        // The result tells whether the command was run at all; if not, `error` is still empty and
        // gets its own message below.
        const bool ran = m_document->runCommand([&] {
            error = animtext::buildAndInsertAnimText({*m_document, *m_journal, m_progress}, m_background, options(),
                                                     DoRaster);
        });
        if (!ran)
            error = tr("The animation is busy; try again when the current operation has finished.");
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!error.isEmpty()) {
        m_dialogs->showError(this, error);
        return;
    }
    // Leads to done(), which clears the editor and the background, so it must come after the
    // insertion.
    QDialog::accept();
}

void AnimTextForm::reject()
{
    stopPreview();
    QDialog::reject();
}

void AnimTextForm::done(int result)
{
    // Whichever way the dialog closes, the next opening starts afresh but
    // for the effects, the time and the font.
    m_typingTimer.stop();
    // Cleared before the resets below: emptying the editor emits textChanged, which would
    // otherwise start the typing timer, and going back to the first page would draw.
    CanWork = false;
    stopPreview();
    m_tabs->setCurrentIndex(0);
    m_showSmoothness->setValue(animtext::kDefaultSmoothness);
    m_hideSmoothness->setValue(animtext::kDefaultSmoothness);
    m_shadow->setChecked(false);
    m_editor->clear();
    // The label holds a pixmap of its own, so clearing the images alone would not release it.
    m_textView->clear();
    m_textPicture = QImage();
    m_background = QImage();
    QDialog::done(result);
    // Comes last, once the pictures have been let go.
    trimWorkingSet();
}

void AnimTextForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Changes texts only. The item data and the current entries stay, so switching the language keeps
// the user's choices.
void AnimTextForm::retranslate()
{
    setWindowTitle(tr("Animated text insertion"));
    m_tabs->setTabText(0, tr("Enter text"));
    m_tabs->setTabText(1, tr("Showing effect"));
    m_tabs->setTabText(2, tr("Hiding effect"));
    m_showLabel->setText(tr("Showing effect:"));
    m_hideLabel->setText(tr("Hiding effect:"));
    m_durationLabel->setText(tr("How long?"));
    m_showSmoothLabel->setText(tr("Smoothness / Duration"));
    m_hideSmoothLabel->setText(tr("Smoothness / Duration"));
    // Only the "No" entry is renamed; the effect names stay as they were added.
    for (QComboBox* list : {m_showEffect, m_hideEffect})
        list->setItemText(0, tr("No"));
    for (int i = 0; i < m_duration->count(); ++i) {
        const int ms = m_duration->itemData(i).toInt();
        // 500 / 1000 is 0 in whole numbers, so half a second has a text of its own; 2000 gives "2
        // sec".
        m_duration->setItemText(i, ms == 500 ? tr("0,5 sec") : tr("%1 sec").arg(ms / 1000));
    }
    m_fontColour->setText(tr("Font color"));
    m_bold->setText(tr("Bold"));
    m_italic->setText(tr("Italic"));
    m_underline->setText(tr("Underline"));
    m_align[0]->setText(tr("Left"));
    m_align[1]->setText(tr("Right"));
    m_align[2]->setText(tr("Center"));
    m_align[3]->setText(tr("Justify"));
    m_shadow->setText(tr("Shadow effect"));
    m_position->setText(tr("Change text origin"));
    m_view->setText(tr("View animation"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

} // namespace tessaly
