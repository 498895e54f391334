// The colour adjustment dialog: controls, live preview, reset.
#include "editor/ui/ColorEffectsDialog.h"

#include "editor/ui/CheckerBrush.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The preview is computed on a copy no larger than this, so dragging a
// slider stays smooth on large frames.
constexpr int kPreviewSide = 320;

using Adjust = effects::ColorAdjustments;

} // namespace

// Turns sliders and check boxes into one ColorAdjustments value and shows its effect while the
// user works. A changed control calls controlsChanged, which reads the controls into m_values and
// has renderPreview apply them to m_small, a copy of limited size. adjustedPicture applies the
// same m_values to the full picture when a caller asks for the result. setAdjustments runs the
// other way, from values to controls, and holds controlsChanged back with m_filling until they are
// filled.
ColorEffectsDialog::ColorEffectsDialog(const QImage& picture, QWidget* parent) : QDialog(parent), m_picture(picture)
{
    setObjectName(QStringLiteral("ColorEffectsDialog"));
    // Scales down only, keeping the proportions: 1600 x 800 becomes 320 x 160, while 300 x 200 is
    // used as it is. A null picture leaves m_small null.
    if (!m_picture.isNull())
        m_small = m_picture.width() > kPreviewSide || m_picture.height() > kPreviewSide
                      ? m_picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      : m_picture;

    auto* layout = new QVBoxLayout(this);
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumSize(kPreviewSide, kPreviewSide * 3 / 4);
    layout->addWidget(m_preview, 1);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcColorEffects"));
    layout->addWidget(m_pages);

    QGridLayout* grid;
    // newPage points grid at the new page's layout, so the controls that follow land on that page.
    // The order of these calls must match the list of titles in retranslate, which is assigned by
    // index.
    newPage(grid);
    addSlider(grid, "tbContrast", QT_TR_NOOP("Contrast"), -100, 100, &Adjust::contrast);
    addSlider(grid, "tbBrightness", QT_TR_NOOP("Brightness"), -100, 100, &Adjust::brightness);
    newPage(grid);
    addSlider(grid, "tbHsvHue", QT_TR_NOOP("Hue"), -180, 180, &Adjust::hsvHue);
    addSlider(grid, "tbHsvSaturation", QT_TR_NOOP("Saturation"), -100, 100, &Adjust::hsvSaturation);
    addSlider(grid, "tbHsvValue", QT_TR_NOOP("Value"), -100, 100, &Adjust::hsvValue);
    newPage(grid);
    addSlider(grid, "tbHslHue", QT_TR_NOOP("Hue"), -180, 180, &Adjust::hslHue);
    addSlider(grid, "tbHslSaturation", QT_TR_NOOP("Saturation"), -100, 100, &Adjust::hslSaturation);
    addSlider(grid, "tbHslLightness", QT_TR_NOOP("Lightness"), -100, 100, &Adjust::hslLightness);
    newPage(grid);
    addSlider(grid, "tbRed", QT_TR_NOOP("Red"), -255, 255, &Adjust::red);
    addSlider(grid, "tbGreen", QT_TR_NOOP("Green"), -255, 255, &Adjust::green);
    addSlider(grid, "tbBlue", QT_TR_NOOP("Blue"), -255, 255, &Adjust::blue);
    newPage(grid);
    m_equalize = new QCheckBox(this);
    m_equalize->setObjectName(QStringLiteral("chkEqualize"));
    // Adding the box to the grid also makes the page its parent in place of the dialog, so it is
    // shown and hidden with its tab.
    grid->addWidget(m_equalize, 0, 0, 1, 3);
    connect(m_equalize, &QCheckBox::toggled, this, &ColorEffectsDialog::controlsChanged);
    newPage(grid);
    m_gamma = new QSlider(Qt::Horizontal, this);
    m_gamma->setObjectName(QStringLiteral("tbGamma"));
    m_gamma->setRange(10, 500); // gamma x 100
    // Range and value are set before the signal is connected. Both change the slider's value, and
    // controlsChanged reads m_autoEnhance, which is created further down.
    m_gamma->setValue(100);
    m_gammaCaption = new QLabel(this);
    m_gammaValue = new QLabel(this);
    grid->addWidget(m_gammaCaption, 0, 0);
    grid->addWidget(m_gamma, 0, 1);
    grid->addWidget(m_gammaValue, 0, 2);
    connect(m_gamma, &QSlider::valueChanged, this, &ColorEffectsDialog::controlsChanged);
    newPage(grid);
    addSlider(grid, "tbSharpen", QT_TR_NOOP("Amount"), 0, 100, &Adjust::sharpen);
    newPage(grid);
    m_autoEnhance = new QCheckBox(this);
    m_autoEnhance->setObjectName(QStringLiteral("chkAutoEnhance"));
    grid->addWidget(m_autoEnhance, 0, 0, 1, 3);
    connect(m_autoEnhance, &QCheckBox::toggled, this, &ColorEffectsDialog::controlsChanged);

    auto* buttons = new QHBoxLayout();
    m_reset = new QPushButton(this);
    m_reset->setObjectName(QStringLiteral("btnReset"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_reset);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    // Resetting is the same as applying a default-constructed set of adjustments, so the starting
    // values are those of ColorAdjustments itself.
    connect(m_reset, &QPushButton::clicked, this, [this] { setAdjustments({}); });
    // OK and Cancel just close the dialog with a result code; the caller fetches the picture
    // through adjustedPicture.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    retranslate();
    renderPreview();
}

QWidget* ColorEffectsDialog::newPage(QGridLayout*& grid)
{
    auto* page = new QWidget(m_pages);
    grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    // The title is left blank until retranslate fills it in.
    m_pages->addTab(page, QString());
    return page;
}

// Ties one slider to one int member of the adjustments. The pointer to member stored in the
// Control lets setAdjustments and controlsChanged handle these sliders in a plain loop. The gamma
// slider and the check boxes are not int fields of this kind and are handled by name.
void ColorEffectsDialog::addSlider(QGridLayout* grid, const char* name, const char* text, int low, int high,
                                   int Adjust::*field)
{
    Control c;
    c.slider = new QSlider(Qt::Horizontal, this);
    c.slider->setObjectName(QLatin1String(name));
    c.slider->setRange(low, high);
    c.caption = new QLabel(this);
    c.value = new QLabel(QStringLiteral("0"), this);
    c.value->setMinimumWidth(32);
    c.field = field;
    // Keeps the pointer, not a copy, and untranslated, so that retranslate can look it up again
    // for each language. The text must therefore live as long as the dialog; string literals do.
    c.text = text;
    // Taken before anything is added, so the caption, slider and value share one new row below the
    // existing ones.
    const int row = grid->rowCount();
    grid->addWidget(c.caption, row, 0);
    grid->addWidget(c.slider, row, 1);
    grid->addWidget(c.value, row, 2);
    connect(c.slider, &QSlider::valueChanged, this, &ColorEffectsDialog::controlsChanged);
    m_controls.append(c);
}

void ColorEffectsDialog::setAdjustments(const effects::ColorAdjustments& values)
{
    // Each setter below may emit a change signal. Without the flag, the first one would read the
    // controls while the others still hold old values, and the preview would be computed again for
    // each control.
    m_filling = true;
    for (const Control& c : m_controls)
        c.slider->setValue(values.*c.field);
    // The slider holds hundredths, so a gamma of 1.234 is rounded to 123 and read back as 1.23.
    // Values outside a slider's range are clamped by the slider.
    m_gamma->setValue(qRound(values.gamma * 100));
    m_equalize->setChecked(values.equalize);
    m_autoEnhance->setChecked(values.autoEnhance);
    m_filling = false;
    // Called once after the flag is cleared. It also runs when no control has changed, and
    // m_values then holds what the controls really show, after rounding and clamping.
    controlsChanged();
}

void ColorEffectsDialog::controlsChanged()
{
    if (m_filling)
        return;
    // Reads the whole set of controls whichever one sent the signal, so one slot serves them all.
    for (const Control& c : m_controls) {
        m_values.*c.field = c.slider->value();
        c.value->setText(QString::number(c.slider->value()));
    }
    // Dividing by 100.0 keeps the fraction: 45 gives 0.45, where an integer division would give 0.
    // The slider's range of 10 to 500 means 0.10 to 5.00.
    m_values.gamma = m_gamma->value() / 100.0;
    m_gammaValue->setText(QString::number(m_values.gamma, 'f', 2));
    m_values.equalize = m_equalize->isChecked();
    m_values.autoEnhance = m_autoEnhance->isChecked();
    renderPreview();
}

void ColorEffectsDialog::renderPreview()
{
    // Starts from the unadjusted m_small each time, not from m_shown, so moving a slider back and
    // forth does not pile up changes.
    m_shown = effects::adjustColors(m_small, m_values);
    m_preview->setPixmap(pixmapOverChecker(m_shown));
}

QImage ColorEffectsDialog::adjustedPicture() const
{
    // Computed anew from the full picture on each call and not stored, so a caller that needs the
    // result twice should keep it.
    return effects::adjustColors(m_picture, m_values);
}

void ColorEffectsDialog::retranslate()
{
    setWindowTitle(tr("Color effects"));
    const QStringList pages = {tr("Contrast and brightness"), tr("HSV"),     tr("HSL"),     tr("RGB"),
                               tr("Equalization"),            tr("Gamma"),   tr("Sharpen"), tr("Automatic enhancement")};
    // Titles go to the tabs by position; the second condition stops at the last existing tab if
    // there are fewer tabs than titles.
    for (int i = 0; i < pages.size() && i < m_pages->count(); ++i)
        m_pages->setTabText(i, pages[i]);
    for (const Control& c : m_controls)
        c.caption->setText(tr(c.text));
    m_gammaCaption->setText(tr("Gamma"));
    m_equalize->setText(tr("Equalize the histogram"));
    m_autoEnhance->setText(tr("Stretch the levels automatically"));
    m_reset->setText(tr("Reset"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

void ColorEffectsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace tessaly
