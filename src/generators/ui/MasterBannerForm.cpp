// The banner master wizard (see the header).
#include "generators/ui/MasterBannerForm.h"

#include "editor/ui/ComboWidth.h"
#include "generators/ui/BannerMessagesPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The label is placed in a resizable scroll area, which takes ownership of it. A picture smaller
// than the area sits in the top left corner at its own size, and a larger one gets scroll bars
// instead of being scaled down.
QLabel* previewLabel(QWidget* parent, const char* name, QLayout* layout)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(120);
    layout->addWidget(scroll);
    return label;
}

// The chosen colour lives in the button's dynamic property "colour", written by setColourButton. A
// button that was never given one yields an invalid QColor, which is why start() sets all four
// colour buttons before anything is drawn.
QColor buttonColour(const QToolButton* button)
{
    return button->property("colour").value<QColor>();
}

} // namespace

MasterBannerForm::MasterBannerForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MasterBannerForm"));
    // A replaceable function rather than a direct call, so the owner can show the texts in another
    // way. The message page's own hook, set further down, calls through this member each time and
    // so follows a later replacement.
    showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    auto* layout = new QVBoxLayout(this);
    m_stepTitle = new QLabel(this);
    QFont bold = m_stepTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_stepTitle->setFont(bold);
    m_stepHint = new QLabel(this);
    layout->addWidget(m_stepTitle);
    layout->addWidget(m_stepHint);
    m_steps = new QStackedWidget(this);
    // The order of insertion is the step number: 0 is the size, 1 the background, 2 the messages.
    // step(), showStep(), next() and finish() rely on these indexes. Both built pages must also
    // exist before any preview is drawn, because the size preview reads the fill from the
    // background page.
    m_steps->addWidget(buildSizePage());
    m_steps->addWidget(buildBackgroundPage());
    m_messages = new BannerMessagesPage(m_steps);
    m_steps->addWidget(m_messages);
    layout->addWidget(m_steps, 1);

    auto* buttons = new QHBoxLayout;
    m_back = new QPushButton(this);
    m_next = new QPushButton(this);
    m_finish = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_finish->setObjectName(QStringLiteral("btnFinish"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    for (QPushButton* b : {m_back, m_next, m_finish, m_cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, &MasterBannerForm::back);
    connect(m_next, &QPushButton::clicked, this, &MasterBannerForm::next);
    connect(m_finish, &QPushButton::clicked, this, &MasterBannerForm::finish);
    connect(m_cancel, &QPushButton::clicked, this, &MasterBannerForm::cancel);
    m_messages->showMessage = [this](const QString& text) { showMessage(text); };
    // The texts come first, then start() sets the default values and draws the first previews.
    // Both need the pages, the step labels and the four buttons, so they stay at the end of the
    // constructor.
    retranslate();
    start();
}

QWidget* MasterBannerForm::buildSizePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabFirstStep"));
    auto* grid = new QGridLayout(page);
    m_standard = new QRadioButton(page);
    m_standard->setObjectName(QStringLiteral("spStandardCheck"));
    m_standardSizes = new QComboBox(page);
    m_standardSizes->setObjectName(QStringLiteral("spStandardSizeCombo"));
    for (int i = 0; i < int(banner::kStandardSizes.size()); ++i)
        m_standardSizes->addItem(banner::standardSizeText(i));
    m_user = new QRadioButton(page);
    m_user->setObjectName(QStringLiteral("spUserCheck"));
    m_userWidth = new QSpinBox(page);
    m_userHeight = new QSpinBox(page);
    m_userWidth->setObjectName(QStringLiteral("spUserWidthEdit"));
    m_userHeight->setObjectName(QStringLiteral("spUserHeightEdit"));
    // A banner needs at least one pixel each way.
    m_userWidth->setRange(1, banner::kMaxUserSide);
    m_userHeight->setRange(1, banner::kMaxUserSide);
    m_widthCaption = new QLabel(page);
    m_heightCaption = new QLabel(page);
    m_picture = new QRadioButton(page);
    m_picture->setObjectName(QStringLiteral("spImageCheck"));
    m_pictureBrowse = new QPushButton(page);
    m_pictureBrowse->setObjectName(QStringLiteral("spImageSelectButton"));
    m_picturePath = new QLabel(page);
    m_picturePath->setObjectName(QStringLiteral("spImagePathEdit"));

    grid->addWidget(m_standard, 0, 0);
    grid->addWidget(m_standardSizes, 0, 1, 1, 2);
    grid->addWidget(m_user, 1, 0);
    grid->addWidget(m_widthCaption, 1, 1);
    grid->addWidget(m_userWidth, 1, 2);
    grid->addWidget(m_heightCaption, 1, 3);
    grid->addWidget(m_userHeight, 1, 4);
    grid->addWidget(m_picture, 2, 0);
    grid->addWidget(m_pictureBrowse, 2, 1);
    grid->addWidget(m_picturePath, 2, 2, 1, 3);
    auto* previewBox = new QVBoxLayout;
    m_sizePreview = previewLabel(page, "PreviewSizeImage", previewBox);
    m_sizeText = new QLabel(page);
    previewBox->addWidget(m_sizeText);
    grid->addLayout(previewBox, 3, 0, 1, 5);
    grid->setRowStretch(3, 1);

    // A change of radio button emits toggled twice, once for the button going off and once for the
    // one going on. Reacting to the second alone refreshes the page once, when the new choice is
    // already in place.
    for (QRadioButton* r : {m_standard, m_user, m_picture})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                updateSizeControls();
        });
    connect(m_standardSizes, &QComboBox::currentIndexChanged, this, &MasterBannerForm::updateSizePreview);
    connect(m_userWidth, &QSpinBox::valueChanged, this, &MasterBannerForm::updateSizePreview);
    connect(m_userHeight, &QSpinBox::valueChanged, this, &MasterBannerForm::updateSizePreview);
    connect(m_pictureBrowse, &QPushButton::clicked, this, [this] {
        // The dialog's title is the button's translated text without its dots. An empty path means
        // the user cancelled, and then nothing changes.
        const QString path = QFileDialog::getOpenFileName(this, m_pictureBrowse->text().remove(QLatin1Char('.')));
        if (!path.isEmpty())
            chooseSizePicture(path);
    });
    return page;
}

QWidget* MasterBannerForm::buildBackgroundPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabSecondStep"));
    auto* grid = new QGridLayout(page);
    // Makes a colour button whose click opens the colour dialog and redraws the background, unless
    // the dialog was cancelled. The colour itself is set later, in start().
    const auto colourButton = [&](const char* name) {
        auto* b = new QToolButton(page);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        b->setMinimumWidth(60);
        connect(b, &QToolButton::clicked, this, [this, b] {
            if (chooseColour(b).isValid())
                updateBackground();
        });
        return b;
    };
    m_oneColour = new QRadioButton(page);
    m_oneColour->setObjectName(QStringLiteral("spColorOneColorCheck"));
    m_colour = colourButton("spColorOneColorSelectColor");
    m_gradient = new QRadioButton(page);
    m_gradient->setObjectName(QStringLiteral("spColorGradientCheck"));
    m_gradientStart = colourButton("spColorGradientSelect1");
    m_gradientEnd = colourButton("spColorGradientSelect2");
    m_gradientStyle = new QComboBox(page);
    m_gradientStyle->setObjectName(QStringLiteral("spColorGradientStyleCombo"));
    // Only the number of entries is fixed here; retranslate() fills in the words. The entry's
    // index is what fill() passes on as the gradient style, so the order of the texts there must
    // match the style numbers.
    for (int s = 0; s < banner::kGradientStyles; ++s)
        m_gradientStyle->addItem(QString());
    // The entries are worded with the language; the list keeps up with them.
    m_gradientStyle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_fillPicture = new QRadioButton(page);
    m_fillPicture->setObjectName(QStringLiteral("spColorImageCheck"));
    m_fillBrowse = new QPushButton(page);
    m_fillBrowse->setObjectName(QStringLiteral("spColorImageCustomButton"));
    m_fillPath = new QLabel(page);
    m_fillPath->setObjectName(QStringLiteral("spColorImagePathEdit"));
    m_tile = new QRadioButton(page);
    m_stretch = new QRadioButton(page);
    m_centre = new QRadioButton(page);
    auto* modes = new QWidget(page); // its own group, apart from the fill kinds
    auto* modesLayout = new QHBoxLayout(modes);
    modesLayout->setContentsMargins(0, 0, 0, 0);
    // Radio buttons exclude one another among siblings with the same parent. These three were
    // created on the page, so they are moved to the inner widget; otherwise choosing "Tile" would
    // switch off "Fill with picture".
    for (QRadioButton* r : {m_tile, m_stretch, m_centre}) {
        r->setParent(modes);
        modesLayout->addWidget(r);
    }
    m_frameOn = new QCheckBox(page);
    m_frameOn->setObjectName(QStringLiteral("spColorBevelCheck"));
    // The order top, left, bottom, right is shared by the array of spin boxes, the captions in
    // retranslate() and the indexes read in frame(). Change it in all of these places together.
    const char* sideNames[] = {"spColorBevelSizeTop", "spColorBevelSizeLeft", "spColorBevelSizeBottom",
                               "spColorBevelSizeRight"};
    for (size_t i = 0; i < 4; ++i) {
        m_frameSides[i] = new QSpinBox(page);
        m_frameSides[i]->setObjectName(QLatin1String(sideNames[i]));
        m_frameSides[i]->setRange(banner::kMinFrameSide, banner::kMaxFrameSide);
        m_frameCaptions[i] = new QLabel(page);
        // Connected after setRange, so a value adjusted by the range does not call this while
        // m_frameSame is still to be created below.
        connect(m_frameSides[i], &QSpinBox::valueChanged, this, [this](int value) {
            if (m_updating)
                return;
            // "Aspect Ratio": one size for all four sides.
            if (m_frameSame->isChecked()) {
                // Setting the other boxes emits valueChanged again, and the guard makes those
                // nested calls return at once. With all sides at 2, changing the top to 5 sets the
                // other three to 5 and then redraws once. The guard must end before
                // updateBackground(), which itself does nothing while m_updating is set.
                const QScopedValueRollback<bool> guard(m_updating, true);
                for (QSpinBox* side : m_frameSides)
                    side->setValue(value);
            }
            updateBackground();
        });
    }
    m_frameSame = new QCheckBox(page);
    m_frameSame->setObjectName(QStringLiteral("spColorBevelSizeAspectRatioCheck"));
    m_frameColour = colourButton("spBevelColorButton");
    for (QLabel*& c : m_colourCaptions)
        c = new QLabel(page);
    m_styleCaption = new QLabel(page);

    grid->addWidget(m_oneColour, 0, 0);
    grid->addWidget(m_colourCaptions[0], 0, 1);
    grid->addWidget(m_colour, 0, 2);
    grid->addWidget(m_gradient, 1, 0);
    grid->addWidget(m_colourCaptions[1], 1, 1);
    grid->addWidget(m_gradientStart, 1, 2);
    grid->addWidget(m_colourCaptions[2], 1, 3);
    grid->addWidget(m_gradientEnd, 1, 4);
    grid->addWidget(m_styleCaption, 1, 5);
    grid->addWidget(m_gradientStyle, 1, 6);
    grid->addWidget(m_fillPicture, 2, 0);
    grid->addWidget(m_fillBrowse, 2, 1);
    grid->addWidget(m_fillPath, 2, 2, 1, 3);
    grid->addWidget(modes, 2, 5, 1, 2);
    grid->addWidget(m_frameOn, 3, 0);
    // Two sides to a row, each as a caption followed by its box. Index 0 goes to row 3, columns 1
    // and 2; index 1 to row 3, columns 3 and 4; index 2 to row 4, columns 1 and 2; index 3 to row
    // 4, columns 3 and 4.
    for (size_t i = 0; i < 4; ++i) {
        grid->addWidget(m_frameCaptions[i], 3 + int(i / 2), 1 + 2 * int(i % 2));
        grid->addWidget(m_frameSides[i], 3 + int(i / 2), 2 + 2 * int(i % 2));
    }
    grid->addWidget(m_frameSame, 3, 5);
    grid->addWidget(m_frameColour, 4, 5);
    auto* previewBox = new QVBoxLayout;
    m_backgroundPreview = previewLabel(page, "PreviewColorImage", previewBox);
    m_backgroundText = new QLabel(page);
    previewBox->addWidget(m_backgroundText);
    grid->addLayout(previewBox, 5, 0, 1, 7);
    grid->setRowStretch(5, 1);

    // Fill kinds and picture modes share one handler, although they are two separate exclusive
    // groups. A change in either group updates which controls are enabled and rebuilds the
    // background.
    for (QRadioButton* r : {m_oneColour, m_gradient, m_fillPicture, m_tile, m_stretch, m_centre})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                updateBackgroundControls();
        });
    connect(m_gradientStyle, &QComboBox::currentIndexChanged, this, &MasterBannerForm::updateBackground);
    connect(m_frameOn, &QCheckBox::toggled, this, &MasterBannerForm::updateBackgroundControls);
    connect(m_frameSame, &QCheckBox::toggled, this, &MasterBannerForm::updateBackground);
    connect(m_fillBrowse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, m_fillBrowse->text().remove(QLatin1Char('.')));
        if (!path.isEmpty())
            chooseFillPicture(path);
    });
    return page;
}

// Sets all the words of the wizard's own pages, at construction and again on each language change.
// It leaves the user's choices and the current step alone; the closing showStep() call only
// rewords the step's title and hint.
void MasterBannerForm::retranslate()
{
    setWindowTitle(tr("Master of creation of animated banner"));
    m_back->setText(tr("Back"));
    m_next->setText(tr("Next"));
    m_finish->setText(tr("Finish"));
    m_cancel->setText(tr("Cancel"));
    m_standard->setText(tr("Select default size"));
    m_user->setText(tr("Set user size"));
    m_widthCaption->setText(tr("Width:"));
    m_heightCaption->setText(tr("Height:"));
    m_picture->setText(tr("Get size of background picture"));
    m_pictureBrowse->setText(tr("Browse ..."));
    m_oneColour->setText(tr("One color"));
    m_gradient->setText(tr("Gradient color"));
    m_fillPicture->setText(tr("Fill with picture"));
    m_fillBrowse->setText(tr("Browse ..."));
    m_tile->setText(tr("Tile"));
    m_stretch->setText(tr("Stretch"));
    m_centre->setText(tr("Centre"));
    m_frameOn->setText(tr("Frame"));
    m_frameOn->setToolTip(tr("Increases image size"));
    m_frameSame->setText(tr("Aspect Ratio"));
    m_frameColour->setToolTip(tr("Bevel color"));
    m_colourCaptions[0]->setText(tr("Color:"));
    m_colourCaptions[1]->setText(tr("Start color:"));
    m_colourCaptions[2]->setText(tr("End color:"));
    m_styleCaption->setText(tr("Style:"));
    // QT_TR_NOOP marks the texts for the translation tools without translating them. The lookup
    // happens in the tr() call below, so it uses the language in force at that moment.
    const char* sides[] = {QT_TR_NOOP("Top:"), QT_TR_NOOP("Left:"), QT_TR_NOOP("Bottom"), QT_TR_NOOP("Right:")};
    for (size_t i = 0; i < 4; ++i)
        m_frameCaptions[i]->setText(tr(sides[i]));
    // The loop below reads one text per gradient style, so banner::kGradientStyles must not exceed
    // the six texts listed here. A new style needs its text added at the matching position.
    const char* styles[] = {QT_TR_NOOP("Left to right, end to start"), QT_TR_NOOP("Left to right, start to end"),
                            QT_TR_NOOP("Sides to middle, start to end"), QT_TR_NOOP("Top to bottom, end to start"),
                            QT_TR_NOOP("Top to bottom, start to end"), QT_TR_NOOP("Middle to top and bottom")};
    for (int s = 0; s < banner::kGradientStyles; ++s)
        m_gradientStyle->setItemText(s, tr(styles[s]));
    keepEntriesWhole(m_gradientStyle);
    showStep(step());
}

void MasterBannerForm::changeEvent(QEvent* event)
{
    // The test of m_back skips the rewording while the buttons do not exist yet, since
    // retranslate() uses the controls without checking them.
    if (event->type() == QEvent::LanguageChange && m_back)
        retranslate();
    QWidget::changeEvent(event);
}

// Puts the wizard back to its defaults and to the first step, dropping earlier input and generated
// pictures. It serves the constructor and can be called again to begin a new banner.
void MasterBannerForm::start()
{
    {
        // Each control set below emits its change signal. The guard turns the redraws these would
        // cause into no-ops, so the previews are not built from a half-reset state. It is released
        // at the end of this block, before the real refresh.
        const QScopedValueRollback<bool> guard(m_updating, true);
        m_standard->setChecked(true);
        m_standardSizes->setCurrentIndex(banner::kDefaultStandardSize);
        m_userWidth->setValue(468);
        m_userHeight->setValue(60);
        m_pictureSize = QSize();
        m_picturePath->clear();
        m_oneColour->setChecked(true);
        setColourButton(m_colour, Qt::white);
        setColourButton(m_gradientStart, Qt::white);
        setColourButton(m_gradientEnd, Qt::black);
        setColourButton(m_frameColour, Qt::black);
        m_gradientStyle->setCurrentIndex(0);
        m_fillFile.clear();
        m_fillPath->clear();
        m_stretch->setChecked(true);
        m_frameOn->setChecked(false);
        m_frameSame->setChecked(true);
        for (QSpinBox* side : m_frameSides)
            side->setValue(2);
    }
    m_messages->reset();
    m_generated.clear();
    // These calls are needed even though the signals above have run: a control that already had
    // its default value emits nothing, and the redraws were suppressed. They set the enabled
    // states and draw both previews from the finished defaults.
    updateSizeControls();
    updateBackgroundControls();
    showStep(0);
}

int MasterBannerForm::step() const
{
    return m_steps->currentIndex();
}

// Accepts 0 to 2, as the step also indexes the title and hint arrays. It only switches what is
// shown; building the background and handing it to the message page is the work of next().
void MasterBannerForm::showStep(int step)
{
    m_steps->setCurrentIndex(step);
    m_back->setEnabled(step > 0);
    m_next->setEnabled(step < 2);
    m_finish->setEnabled(step == 2);
    const char* titles[] = {QT_TR_NOOP("Banner size"), QT_TR_NOOP("Banner background"), QT_TR_NOOP("Text messages")};
    const char* hints[] = {QT_TR_NOOP("Set your banner size in pixels"),
                           QT_TR_NOOP("Select filling style for your banner"),
                           QT_TR_NOOP("You can use 5 text messages as max")};
    m_stepTitle->setText(tr(titles[step]));
    m_stepHint->setText(tr(hints[step]));
}

// Collects the values of all three size sources, whichever is chosen, and lets the mode say which
// one counts. Standard is the fallback when neither of the other two buttons is checked.
banner::BannerSizeChoice MasterBannerForm::sizeChoice() const
{
    banner::BannerSizeChoice choice;
    choice.mode = m_user->isChecked()      ? banner::SizeMode::User
                  : m_picture->isChecked() ? banner::SizeMode::Picture
                                           : banner::SizeMode::Standard;
    choice.standardIndex = m_standardSizes->currentIndex();
    choice.user = QSize(m_userWidth->value(), m_userHeight->value());
    choice.picture = m_pictureSize;
    return choice;
}

// Like sizeChoice(), fills in every field and marks the valid one by its kind. One colour and
// Stretch are the fallbacks, matching the defaults set in start().
banner::BannerFill MasterBannerForm::fill() const
{
    banner::BannerFill fill;
    fill.kind = m_gradient->isChecked()      ? banner::FillKind::Gradient
                : m_fillPicture->isChecked() ? banner::FillKind::Picture
                                             : banner::FillKind::Colour;
    fill.colour = buttonColour(m_colour);
    fill.gradientStart = buttonColour(m_gradientStart);
    fill.gradientEnd = buttonColour(m_gradientEnd);
    fill.gradientStyle = m_gradientStyle->currentIndex();
    fill.picturePath = m_fillFile;
    fill.pictureMode = m_tile->isChecked()     ? banner::PictureMode::Tile
                       : m_centre->isChecked() ? banner::PictureMode::Centre
                                               : banner::PictureMode::Stretch;
    return fill;
}

// The sides are read even while the frame is off; the on flag tells the receiver whether they
// apply. The indexes follow the order in which buildBackgroundPage() created the boxes.
banner::BannerFrame MasterBannerForm::frame() const
{
    banner::BannerFrame frame;
    frame.on = m_frameOn->isChecked();
    frame.top = m_frameSides[0]->value();
    frame.left = m_frameSides[1]->value();
    frame.bottom = m_frameSides[2]->value();
    frame.right = m_frameSides[3]->value();
    frame.sameOnAllSides = m_frameSame->isChecked();
    frame.colour = buttonColour(m_frameColour);
    return frame;
}

// Gives the plain fill's colour. A gradient or a picture has no single colour, so white is
// returned for both.
RgbTriple MasterBannerForm::backgroundColour() const
{
    return RgbTriple::fromQColor(m_oneColour->isChecked() ? buttonColour(m_colour) : QColor(Qt::white));
}

// Stores the colour for buttonColour() and paints the button with it, so the two must be set
// together here. The style sheet gets the #rrggbb form, for example #000000 for black. Nothing is
// redrawn; that is left to the caller.
void MasterBannerForm::setColourButton(QToolButton* button, const QColor& colour)
{
    button->setProperty("colour", colour);
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
}

// Cancelling the dialog returns an invalid colour and leaves the button as it was. The caller
// tests the result to decide whether a redraw is needed.
QColor MasterBannerForm::chooseColour(QToolButton* button)
{
    const QColor chosen = QColorDialog::getColor(buttonColour(button), this);
    if (chosen.isValid())
        setColourButton(button, chosen);
    return chosen;
}

void MasterBannerForm::chooseSizePicture(const QString& path)
{
    const banner::PictureSize read = banner::readPictureSize(path);
    if (!read.error.isEmpty()) {
        showMessage(read.error); // the size stays as it was
        return;
    }
    // The size is stored before the button is checked, because checking it may redraw the preview
    // at once.
    m_pictureSize = read.size;
    // The numbers are put in before the file name is joined on, so a percent sign in the name is
    // not taken for a placeholder. A 300 by 200 picture reads "name.png   (300 x 200)".
    m_picturePath->setText(QFileInfo(path).fileName() + QStringLiteral("   (%1 x %2)").arg(read.size.width()).arg(read.size.height()));
    m_picture->setChecked(true);
    // If the picture button was already checked, setChecked emits nothing and the new size would
    // not show without this call.
    updateSizePreview();
}

// Unlike the size picture, the path is kept even when the picture cannot be used. The rebuild
// records the error, which is shown here and again by next(), where it blocks the way to the
// messages.
void MasterBannerForm::chooseFillPicture(const QString& path)
{
    m_fillFile = path;
    m_fillPath->setText(QFileInfo(path).fileName());
    m_fillPicture->setChecked(true);
    updateBackgroundControls();
    if (!m_backgroundError.isEmpty())
        showMessage(m_backgroundError);
}

void MasterBannerForm::updateSizeControls()
{
    m_standardSizes->setEnabled(m_standard->isChecked());
    m_userWidth->setEnabled(m_user->isChecked());
    m_userHeight->setEnabled(m_user->isChecked());
    m_pictureBrowse->setEnabled(m_picture->isChecked());
    m_picturePath->setEnabled(m_picture->isChecked());
    updateSizePreview();
}

// Draws the banner at the chosen size without a frame, in the current colour or gradient.
// updateBackground() ends with this call, so fill changes made on step 2 also appear on the size
// page.
void MasterBannerForm::updateSizePreview()
{
    if (m_updating)
        return;
    const QSize size = banner::bannerSize(sizeChoice());
    banner::BannerFill plain = fill();
    if (plain.kind == banner::FillKind::Picture)
        plain.kind = banner::FillKind::Colour; // the picture is applied on step 2
    const banner::BackgroundResult preview = banner::buildBannerBackground(size, plain, banner::BannerFrame{});
    m_sizePreview->setPixmap(QPixmap::fromImage(preview.picture));
    m_sizeText->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

// The enabled states are set even while m_updating is on; only the redraw at the end is skipped
// then. That lets start() rely on it both inside and after its guard.
void MasterBannerForm::updateBackgroundControls()
{
    m_colour->setEnabled(m_oneColour->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{m_gradientStart, m_gradientEnd, m_gradientStyle})
        w->setEnabled(m_gradient->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{m_fillBrowse, m_fillPath, m_tile, m_stretch, m_centre})
        w->setEnabled(m_fillPicture->isChecked());
    for (QSpinBox* side : m_frameSides)
        side->setEnabled(m_frameOn->isChecked());
    m_frameSame->setEnabled(m_frameOn->isChecked());
    m_frameColour->setEnabled(m_frameOn->isChecked());
    updateBackground();
}

// Rebuilds the picture from the size, fill and frame controls and keeps two results: m_background
// for the message page and m_backgroundError for next() and chooseFillPicture().
void MasterBannerForm::updateBackground()
{
    if (m_updating)
        return;
    const QSize size = banner::bannerSize(sizeChoice());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    banner::BackgroundResult result = banner::buildBannerBackground(size, fill(), frame());
    QApplication::restoreOverrideCursor();
    // Saved before the fallback below replaces the result. The user sees a white preview, while
    // the original error stays on record and still stops next().
    m_backgroundError = result.error;
    if (result.picture.isNull()) {
        // No picture chosen yet (or it cannot be read): white, with the frame.
        banner::BannerFill white;
        result = banner::buildBannerBackground(size, white, frame());
    }
    m_background = result.picture;
    m_backgroundPreview->setPixmap(QPixmap::fromImage(m_background));
    // This text gives the measurements of the built picture itself, while the size page shows the
    // size chosen there, without a frame.
    m_backgroundText->setText(QStringLiteral("%1 x %2").arg(m_background.width()).arg(m_background.height()));
    updateSizePreview();
}

void MasterBannerForm::next()
{
    const int current = step();
    if (current == 0) {
        // Size edits on the first page redraw only the size preview, so m_background may still
        // have the old measurements. It is rebuilt here before the background page appears.
        updateBackground();
        showStep(1);
    } else if (current == 1) {
        // Built afresh so that the error tested and the picture handed over both belong to the
        // current controls. With an error the wizard stays on this step; otherwise the message
        // page gets its background before it is shown.
        updateBackground();
        if (!m_backgroundError.isEmpty()) {
            showMessage(m_backgroundError);
            return;
        }
        m_messages->setBackground(m_background);
        showStep(2);
    }
}

// Going back discards nothing: choices and typed messages stay in their controls, and next()
// builds the background again on the way forward.
void MasterBannerForm::back()
{
    if (step() > 0)
        showStep(step() - 1);
}

// Validates the messages, builds the pictures and announces them. Each failure shows a text and
// returns without emitting finished, leaving the wizard on this step and m_generated unchanged.
// The message page must supply at least one message, since the first is read without a check.
void MasterBannerForm::finish()
{
    if (step() != 2)
        return;
    const std::vector<banner::BannerMessage> messages = m_messages->messages();
    // An empty first message keeps the wizard here with what was typed.
    if (banner::isEmptyMessage(messages.front())) {
        m_messages->tabs()->setCurrentIndex(0);
        showMessage(tr("Enter text for animation!"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    banner::BannerRun run = banner::buildBannerRun(m_messages->background(), messages);
    QApplication::restoreOverrideCursor();
    if (!run.error.isEmpty()) {
        showMessage(run.error);
        return;
    }
    // Stored before the signal, so that a directly connected receiver already finds the new
    // pictures.
    m_generated = std::move(run.pictures);
    emit finished();
}

// Drops any pictures from an earlier finish() before the signal goes out. The controls keep their
// values until start() resets them.
void MasterBannerForm::cancel()
{
    m_generated.clear();
    emit cancelled();
}

} // namespace tessaly
