// The banner master's message tabs (see the header).
#include "generators/ui/BannerMessagesPage.h"

#include "generators/animtext/AnimText.h"
#include "generators/animtext/AnimTextEffects.h"
#include "generators/transitions/TransitionEffects.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Edits the banner's text messages, one tab each, with the formatting, effects, time, position and
// shadow of the message. A change goes to scheduleRender(), which waits for a pause before
// renderView() paints the message over m_background; without a background nothing is painted.
// messages() turns the tabs into plain values, and both the views and the previews are made from
// them. showFormatAt() works the other way, from the text to the controls, and sets m_updating so
// that their signals do not write back into the text.
constexpr int kRenderDelayMs = 300; // typing re-renders once it pauses
const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QToolButton* toolButton(QWidget* parent, const char* name, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(checkable);
    return button;
}

// Plays a run of pictures at their delays until closed.
void playModal(QWidget* parent, const std::vector<banner::BannerPicture>& pictures)
{
    // The first picture is shown without a further check, and the remainder below needs a size
    // above 0.
    if (pictures.empty())
        return;
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TransitionBannerPreviewForm"));
    dialog.setWindowTitle(QCoreApplication::translate("tessaly::BannerMessagesPage", "Preview"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(&dialog);
    layout->addWidget(label);
    size_t index = 0;
    // The timer and the lambdas use local variables by reference. That holds because exec()
    // returns only when the dialog has closed, and the timer, declared after the dialog, goes
    // before it.
    QTimer timer;
    timer.setSingleShot(true);
    const auto showPicture = [&] {
        label->setPixmap(QPixmap::fromImage(pictures[index].picture));
        // The single-shot timer is started again for each picture with that picture's delay, at
        // least 10 ms.
        timer.start(std::max(10, pictures[index].delayMs));
    };
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        // After the last picture comes the first: with 3 pictures, index 2 leads to 3 % 3 = 0.
        index = (index + 1) % pictures.size();
        showPicture();
    });
    showPicture();
    dialog.exec();
}

} // namespace

BannerMessagesPage::BannerMessagesPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabThirdStep"));
    // Messages go through this callable, so the message box is only the default way to show them.
    showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    auto* layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("MessageTabs"));
    layout->addWidget(m_tabWidget);
    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setInterval(kRenderDelayMs);
    connect(m_renderTimer, &QTimer::timeout, this, [this] {
        // -1 means that no tab is waiting to be drawn.
        if (m_pendingRender >= 0)
            renderView(m_pendingRender);
    });
    for (int k = 0; k < banner::kMaxMessages; ++k)
        buildTab(k);
    // Connected after the tabs are built, because adding the first page already changes the
    // current index.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this](int k) { renderView(k); });
    retranslate();
    reset();
}

// The handlers keep `k` by value, and some keep a reference to the tab itself, so the entries of
// m_tabs must stay where they are as long as the page lives.
void BannerMessagesPage::buildTab(int k)
{
    Tab& tab = m_tabs[size_t(k)];
    tab.page = new QWidget(m_tabWidget);
    auto* grid = new QGridLayout(tab.page);

    auto* bar = new QHBoxLayout;
    tab.bold = toolButton(tab.page, "BoldButton", true);
    tab.italic = toolButton(tab.page, "ItalicButton", true);
    tab.underline = toolButton(tab.page, "UnderlineButton", true);
    tab.bold->setText(QStringLiteral("B"));
    tab.italic->setText(QStringLiteral("I"));
    tab.underline->setText(QStringLiteral("U"));
    bar->addWidget(tab.bold);
    bar->addWidget(tab.italic);
    bar->addWidget(tab.underline);
    // The same order is used in showFormatAt() and for the captions in retranslate(); the three
    // have to change together.
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    for (size_t a = 0; a < 4; ++a) {
        tab.align[a] = toolButton(tab.page, "AlignButton", true);
        // Works among buttons of one parent, here the tab's page, so the tabs do not disturb each
        // other's alignment.
        tab.align[a]->setAutoExclusive(true);
        bar->addWidget(tab.align[a]);
        connect(tab.align[a], &QToolButton::clicked, this, [this, k, alignment = alignments[a]] {
            if (m_updating)
                return;
            m_tabs[size_t(k)].editor->setAlignment(alignment);
            scheduleRender(k);
        });
    }
    tab.font = new QFontComboBox(tab.page);
    tab.font->setObjectName(QStringLiteral("FontName"));
    tab.size = new QComboBox(tab.page);
    tab.size->setObjectName(QStringLiteral("FontSize"));
    tab.size->setEditable(true);
    // Digits only, and at most a size a font can have.
    tab.size->setValidator(new QIntValidator(1, 999, tab.size));
    for (int s : kFontSizes)
        tab.size->addItem(QString::number(s));
    tab.colour = toolButton(tab.page, "FontColor", false);
    bar->addWidget(tab.font);
    bar->addWidget(tab.size);
    bar->addWidget(tab.colour);
    bar->addStretch();
    grid->addLayout(bar, 0, 0, 1, 4);

    tab.editor = new QTextEdit(tab.page);
    tab.editor->setObjectName(QStringLiteral("Editor%1").arg(k + 1));
    tab.editor->setAcceptRichText(false); // pasted text takes the message's format
    grid->addWidget(tab.editor, 1, 0, 1, 4);

    for (QLabel*& caption : tab.captions)
        caption = new QLabel(tab.page);
    tab.show = new QComboBox(tab.page);
    tab.hide = new QComboBox(tab.page);
    tab.duration = new QComboBox(tab.page);
    tab.show->setObjectName(QStringLiteral("cmbTransition%1Show").arg(k + 1));
    tab.hide->setObjectName(QStringLiteral("cmbTransition%1Hide").arg(k + 1));
    tab.duration->setObjectName(QStringLiteral("cmbTransitionTime%1").arg(k + 1));
    // Needs the three lists made just above; their translatable texts come later from
    // retranslate().
    fillEffectLists(tab);
    tab.x = new QSpinBox(tab.page);
    tab.y = new QSpinBox(tab.page);
    // Offsets start at 0, so a message cannot be moved past the left or the upper edge.
    tab.x->setRange(0, animtext::kMaxTextOffset);
    tab.y->setRange(0, animtext::kMaxTextOffset);
    tab.shadow = new QCheckBox(tab.page);
    tab.shadow->setObjectName(QStringLiteral("chkobjSoftShadow%1").arg(k + 1));
    // A push button keeps room for its menu's arrow beside the caption; a
    // tool button would draw the arrow over it.
    tab.preview = new QPushButton(tab.page);
    tab.preview->setObjectName(QStringLiteral("spCreateTransitionButton%1").arg(k + 1));
    auto* menu = new QMenu(tab.preview);
    // retranslate() finds the two actions by position, current first and full second, so their
    // order matters.
    menu->addAction(QString(), this, [this, k] { previewMessage(k); })->setObjectName(QStringLiteral("previewCurrent"));
    menu->addAction(QString(), this, [this] { previewAll(); })->setObjectName(QStringLiteral("previewAll"));
    tab.preview->setMenu(menu);

    grid->addWidget(tab.captions[0], 2, 0);
    grid->addWidget(tab.show, 2, 1);
    grid->addWidget(tab.captions[1], 2, 2);
    grid->addWidget(tab.duration, 2, 3);
    grid->addWidget(tab.captions[2], 3, 0);
    grid->addWidget(tab.hide, 3, 1);
    grid->addWidget(tab.shadow, 3, 2);
    grid->addWidget(tab.preview, 3, 3);
    grid->addWidget(tab.captions[3], 4, 0);
    grid->addWidget(tab.x, 4, 1);
    grid->addWidget(tab.captions[4], 4, 2);
    grid->addWidget(tab.y, 4, 3);

    // Has no parent because the scroll area takes ownership in setWidget().
    tab.view = new QLabel;
    tab.view->setObjectName(QStringLiteral("PreviewImageText%1").arg(k + 1));
    auto* scroll = new QScrollArea(tab.page);
    scroll->setWidget(tab.view);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(90);
    grid->addWidget(scroll, 5, 0, 1, 4);
    m_tabWidget->addTab(tab.page, QString());

    // Wraps a small function that sets one property into a full handler: it drops signals caused
    // by showFormatAt(), starts from an empty format and merges only that property, so the rest of
    // the text's format stays.
    const auto format = [this, k](auto apply) {
        return [this, k, apply] {
            if (m_updating)
                return;
            QTextCharFormat f;
            apply(f);
            mergeFormat(k, f);
        };
    };
    // A checkable button has already changed its state when clicked arrives, so isChecked() gives
    // the new one.
    connect(tab.bold, &QToolButton::clicked, this,
            format([&tab](QTextCharFormat& f) { f.setFontWeight(tab.bold->isChecked() ? QFont::Bold : QFont::Normal); }));
    connect(tab.italic, &QToolButton::clicked, this,
            format([&tab](QTextCharFormat& f) { f.setFontItalic(tab.italic->isChecked()); }));
    connect(tab.underline, &QToolButton::clicked, this,
            format([&tab](QTextCharFormat& f) { f.setFontUnderline(tab.underline->isChecked()); }));
    // Also emitted when showFormatAt() sets the font, which is why the m_updating check in the
    // wrapper matters here.
    connect(tab.font, &QFontComboBox::currentFontChanged, this,
            format([&tab](QTextCharFormat& f) { f.setFontFamilies({tab.font->currentFont().family()}); }));
    // Runs at every keystroke, so typing 12 applies 1 first and then 12.
    connect(tab.size, &QComboBox::currentTextChanged, this, [this, k](const QString& text) {
        if (m_updating)
            return;
        // An emptied box stands for 1; nothing below 1 is applied.
        const int points = text.isEmpty() ? 1 : text.toInt();
        // toInt() gives 0 for text that is not a number, so such text ends here as well.
        if (points <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(points);
        mergeFormat(k, f);
    });
    connect(tab.colour, &QToolButton::clicked, this, [this, k] {
        const QColor chosen = QColorDialog::getColor(m_tabs[size_t(k)].editor->textColor(), this);
        // An invalid colour means that the chooser was cancelled.
        if (!chosen.isValid())
            return;
        QTextCharFormat f;
        f.setForeground(chosen);
        mergeFormat(k, f);
    });
    connect(tab.editor, &QTextEdit::cursorPositionChanged, this, [this, k] { showFormatAt(k); });
    // Qt emits textChanged for formatting too, so this also covers changes made with the buttons.
    connect(tab.editor, &QTextEdit::textChanged, this, [this, k] { scheduleRender(k); });
    for (QSpinBox* box : {tab.x, tab.y})
        connect(box, &QSpinBox::valueChanged, this, [this, k] { scheduleRender(k); });
    connect(tab.shadow, &QCheckBox::toggled, this, [this, k] { scheduleRender(k); });
}

// The item data holds effect numbers and milliseconds, with 0 for no effect. The setters and
// messages() go by the data, so the texts can change with the language.
void BannerMessagesPage::fillEffectLists(Tab& tab)
{
    for (QComboBox* list : {tab.show, tab.hide}) {
        list->addItem(QString(), 0);
        for (int effect : animtext::animTextEffects())
            list->addItem(transitions::translatedEffectName(effect), effect);
    }
    for (int ms : animtext::kDurationsMs)
        tab.duration->addItem(QString(), ms);
}

// Renames the entries in place and never rebuilds the lists, so the chosen effects and times stay
// selected.
void BannerMessagesPage::retranslate()
{
    setWindowTitle(tr("Text messages"));
    for (int k = 0; k < banner::kMaxMessages; ++k) {
        Tab& tab = m_tabs[size_t(k)];
        m_tabWidget->setTabText(k, tr("Text %1").arg(k + 1));
        tab.captions[0]->setText(tr("Showing effect:"));
        tab.captions[1]->setText(tr("How long?"));
        tab.captions[2]->setText(tr("Hiding effect:"));
        tab.captions[3]->setText(tr("Position (X):"));
        tab.captions[4]->setText(tr("Position (Y):"));
        tab.shadow->setText(tr("Shadow"));
        tab.preview->setText(tr("Preview"));
        // The positions follow the order in which buildTab() added the actions.
        tab.preview->menu()->actions().at(0)->setText(tr("Preview current animation"));
        tab.preview->menu()->actions().at(1)->setText(tr("Preview full animation"));
        tab.colour->setText(tr("Font color"));
        // QT_TR_NOOP only marks the words for the translation files; the tr() call in the loop
        // looks them up.
        const char* alignTexts[] = {QT_TR_NOOP("Left"), QT_TR_NOOP("Right"), QT_TR_NOOP("Centre"), QT_TR_NOOP("Justify")};
        for (size_t a = 0; a < 4; ++a)
            tab.align[a]->setText(tr(alignTexts[a]));
        for (QComboBox* list : {tab.show, tab.hide}) {
            list->setItemText(0, tr("No"));
            // Starts at 1 because entry 0 is "No" and has no effect behind it.
            for (int i = 1; i < list->count(); ++i)
                list->setItemText(i, transitions::translatedEffectName(list->itemData(i).toInt()));
        }
        for (int i = 0; i < tab.duration->count(); ++i) {
            const int ms = tab.duration->itemData(i).toInt();
            // 500 % 1000 is not 0 and gives the half-second text; 3000 leaves no remainder and
            // gives "3 sec".
            tab.duration->setItemText(i, ms % 1000 ? tr("0,5 sec") : tr("%1 sec").arg(ms / 1000));
        }
    }
}

void BannerMessagesPage::changeEvent(QEvent* event)
{
    // The second test keeps the event from retranslate() while there is no tab widget to rename.
    if (event->type() == QEvent::LanguageChange && m_tabWidget)
        retranslate();
    QWidget::changeEvent(event);
}

// Puts every tab back to its starting state. A waiting redraw is dropped first, since it belongs
// to the old contents.
void BannerMessagesPage::reset()
{
    m_renderTimer->stop();
    m_pendingRender = -1;
    for (int k = 0; k < banner::kMaxMessages; ++k) {
        Tab& tab = m_tabs[size_t(k)];
        // Keeps the editor silent while it is refilled. Its cursor signal is silent too, so
        // showFormatAt() is called by hand at the end of the loop.
        const QSignalBlocker blocker(tab.editor);
        animtext::TextFormat format;
        tab.editor->setHtml(animtext::styledTextHtml(k == 0 ? tr("Enter your text") : QString(), format));
        // Only the first tab starts with a hint; the others hold no text, so messages() reports
        // them with empty html.
        if (k > 0)
            tab.editor->clear();
        QTextCharFormat base;
        base.setFontFamilies({format.family});
        base.setFontPointSize(format.pointSize);
        base.setForeground(format.colour);
        // Comes after the text is set or cleared, so that what is typed next takes the default
        // format.
        tab.editor->setCurrentCharFormat(base);
        setShowEffect(k, banner::kCrossFade);
        setHideEffect(k, 0);
        setDurationMs(k, banner::kDefaultMessageDurationMs);
        tab.x->setValue(0);
        tab.y->setValue(0);
        tab.shadow->setChecked(false);
        showFormatAt(k);
    }
    m_tabWidget->setCurrentIndex(0);
}

// Redraws every tab and not just the visible one, since each view shows the background.
void BannerMessagesPage::setBackground(const QImage& background)
{
    m_background = background;
    for (int k = 0; k < banner::kMaxMessages; ++k)
        renderView(k);
}

void BannerMessagesPage::setShowEffect(int k, int effect)
{
    QComboBox* list = m_tabs[size_t(k)].show;
    // findData() returns -1 for an effect that is not in the list; max() turns this into entry 0,
    // "No".
    list->setCurrentIndex(std::max(0, list->findData(effect)));
}

void BannerMessagesPage::setHideEffect(int k, int effect)
{
    QComboBox* list = m_tabs[size_t(k)].hide;
    list->setCurrentIndex(std::max(0, list->findData(effect)));
}

void BannerMessagesPage::setDurationMs(int k, int ms)
{
    QComboBox* list = m_tabs[size_t(k)].duration;
    // A time that is not in the list selects the first entry.
    list->setCurrentIndex(std::max(0, list->findData(ms)));
}

// Returns one message per tab in tab order, empty ones included, so that index k always belongs to
// tab k. renderView() and previewMessage() rely on this.
std::vector<banner::BannerMessage> BannerMessagesPage::messages() const
{
    std::vector<banner::BannerMessage> result;
    for (const Tab& tab : m_tabs) {
        banner::BannerMessage m;
        // toHtml() gives markup even for an empty editor, so the plain text decides whether there
        // is a message.
        m.html = tab.editor->toPlainText().isEmpty() ? QString() : tab.editor->toHtml();
        m.showEffect = tab.show->currentData().toInt();
        m.hideEffect = tab.hide->currentData().toInt();
        m.durationMs = tab.duration->currentData().toInt();
        m.position = QPoint(tab.x->value(), tab.y->value());
        m.shadow = tab.shadow->isChecked();
        result.push_back(m);
    }
    return result;
}

// Without a selection the word under the cursor takes the format, through a copy of the cursor
// that leaves the visible one alone.
void BannerMessagesPage::mergeFormat(int k, const QTextCharFormat& format)
{
    QTextEdit* editor = m_tabs[size_t(k)].editor;
    QTextCursor cursor = editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Makes the format hold for the text typed next as well.
    editor->mergeCurrentCharFormat(format);
    scheduleRender(k);
}

void BannerMessagesPage::showFormatAt(int k)
{
    Tab& tab = m_tabs[size_t(k)];
    // Restores the earlier value on leaving, whatever it was, so nested calls are no problem.
    const QScopedValueRollback<bool> guard(m_updating, true);
    const QTextCharFormat f = tab.editor->currentCharFormat();
    tab.bold->setChecked(f.fontWeight() >= QFont::Bold);
    tab.italic->setChecked(f.fontItalic());
    tab.underline->setChecked(f.fontUnderline());
    if (!f.fontFamilies().toStringList().isEmpty())
        tab.font->setCurrentFont(QFont(f.fontFamilies().toStringList().front()));
    // A size of 0 means that none is set. The box shows whole points, 10 for 10.5, and the guard
    // keeps that rounding out of the text.
    if (f.fontPointSize() > 0)
        tab.size->setCurrentText(QString::number(int(f.fontPointSize())));
    const Qt::Alignment alignment = tab.editor->alignment();
    const Qt::Alignment order[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    // Tests single bits because the alignment may carry others too. Checking the matching button
    // releases the one checked before, which Qt would not uncheck by itself in an auto-exclusive
    // set.
    for (size_t a = 0; a < 4; ++a)
        tab.align[a]->setChecked(alignment & order[a]);
}

void BannerMessagesPage::scheduleRender(int k)
{
    // Only one tab can wait at a time. If tab 0 is waiting and tab 2 changes, tab 0 is drawn now,
    // as its number is about to be overwritten and its change would not show.
    if (m_pendingRender >= 0 && m_pendingRender != k)
        renderView(m_pendingRender);
    m_pendingRender = k;
    m_renderTimer->start();
}

void BannerMessagesPage::renderView(int k)
{
    // This drawing covers the waiting one, so the timer need not repeat it. It is dropped even
    // without a background, since setBackground() draws all the tabs later.
    if (k == m_pendingRender) {
        m_renderTimer->stop();
        m_pendingRender = -1;
    }
    // The index can be -1, which QTabWidget reports when no tab is current.
    if (m_background.isNull() || k < 0 || k >= banner::kMaxMessages)
        return;
    const banner::BannerMessage message = messages()[size_t(k)];
    // An empty message shows the bare background and does not go through the painter.
    const QImage picture = banner::isEmptyMessage(message) ? m_background
                                                           : banner::animatedTextPainter()(m_background, message);
    m_tabs[size_t(k)].view->setPixmap(QPixmap::fromImage(picture));
}

void BannerMessagesPage::previewMessage(int k)
{
    const banner::BannerMessage message = messages()[size_t(k)];
    if (banner::isEmptyMessage(message)) {
        showMessage(tr("Enter text for animation!"));
        return;
    }
    // The message alone, as the first of the banner; its last picture keeps its delay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const banner::BannerRun run = banner::buildBannerRun(m_background, {message});
    // Comes before any message or preview window opens, so the wait cursor covers only the
    // building.
    QApplication::restoreOverrideCursor();
    if (!run.error.isEmpty()) {
        showMessage(run.error);
        return;
    }
    playPreview(run.pictures);
}

// Passes on all the messages, empty ones too, without a check of its own; a run that cannot be
// built comes back with its error text.
void BannerMessagesPage::previewAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const banner::BannerRun run = banner::buildBannerRun(m_background, messages());
    QApplication::restoreOverrideCursor();
    if (!run.error.isEmpty()) {
        showMessage(run.error);
        return;
    }
    playPreview(run.pictures);
}

// Returns only when the preview window has been closed.
void BannerMessagesPage::playPreview(const std::vector<banner::BannerPicture>& pictures)
{
    playModal(this, pictures);
}

} // namespace tessaly
