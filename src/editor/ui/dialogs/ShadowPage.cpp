// The Shadow page (see the header).
#include "editor/ui/dialogs/ShadowPage.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace tessaly {

// Keeps three values, each shown by a slider and a number field, in step and announces their
// changes. The field holds the value that counts: a moved slider sets its field, the field's
// valueChanged sets the slider with the slider's signals blocked, and that same field signal
// raises valuesChanged. One user change therefore goes round once and stops. values() reads the
// fields alone.
void pairSliderWithField(QSlider* slider, QSpinBox* field)
{
    QObject::connect(slider, &QSlider::valueChanged, field, [field](int value) {
        if (field->value() != value)
            field->setValue(value);
    });
    QObject::connect(field, &QSpinBox::valueChanged, slider, [slider](int value) {
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    });
}

void pairSliderWithField(QSlider* slider, QDoubleSpinBox* field)
{
    // The slider counts tenths: 43 stands for 4.3. Rounding the product, not truncating it, keeps
    // a floating-point error from landing on the integer below and making equal values look
    // different.
    QObject::connect(slider, &QSlider::valueChanged, field, [field](int value) {
        if (int(std::lround(field->value() * 10)) != value)
            field->setValue(value / 10.0);
    });
    // The block matters beyond saving a round trip. A field value past the slider's end, such as
    // 25.0 on a slider that stops at 100, leaves the slider at 100; unblocked, it would write 10.0
    // back into the field.
    QObject::connect(field, &QDoubleSpinBox::valueChanged, slider, [slider](double value) {
        const QSignalBlocker quiet(slider);
        slider->setValue(int(std::lround(value * 10)));
    });
}

namespace {

QSlider* slider(QWidget* parent, const char* name, int high)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, high);
    return s;
}

} // namespace

ShadowPage::ShadowPage(QWidget* parent)
    : DialogPage("tbShadow", parent)
{
    auto* grid = new QGridLayout();
    m_intensityLabel = new QLabel(this);
    m_blurLabel = new QLabel(this);
    m_distanceLabel = new QLabel(this);
    m_intensity = new QSpinBox(this);
    m_intensity->setObjectName(QStringLiteral("seShadowIntensity"));
    m_intensity->setRange(0, 100);
    m_intensitySlider = slider(this, "tbShadowIntensity", 100);
    m_blur = new QDoubleSpinBox(this);
    m_blur->setObjectName(QStringLiteral("seShadowBlur"));
    m_blur->setRange(0.0, 100.0);
    m_blur->setDecimals(1);
    m_blur->setSingleStep(0.1);
    // In tenths, so the slider covers 0.0 to 10.0 while the field goes on to 100.0.
    m_blurSlider = slider(this, "tbShadowBlur", 100);
    m_distance = new QSpinBox(this);
    m_distance->setObjectName(QStringLiteral("seShadowDistance"));
    m_distance->setRange(0, 100);
    m_distanceSlider = slider(this, "tbShadowDistance", 100);
    m_includeObjects = new QCheckBox(this);
    m_includeObjects->setObjectName(QStringLiteral("chkShadowIncludeObjects"));
    grid->addWidget(m_intensityLabel, 0, 0);
    grid->addWidget(m_intensitySlider, 0, 1);
    grid->addWidget(m_intensity, 0, 2);
    grid->addWidget(m_blurLabel, 1, 0);
    grid->addWidget(m_blurSlider, 1, 1);
    grid->addWidget(m_blur, 1, 2);
    grid->addWidget(m_distanceLabel, 2, 0);
    grid->addWidget(m_distanceSlider, 2, 1);
    grid->addWidget(m_distance, 2, 2);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);
    body()->addWidget(m_includeObjects);
    body()->addStretch(1);

    // Paired before valuesChanged is connected: Qt calls slots in the order of connection, so a
    // field has already moved its slider when the page's listeners run.
    pairSliderWithField(m_intensitySlider, m_intensity);
    pairSliderWithField(m_blurSlider, m_blur);
    pairSliderWithField(m_distanceSlider, m_distance);
    connect(m_intensity, &QSpinBox::valueChanged, this, &ShadowPage::valuesChanged);
    connect(m_blur, &QDoubleSpinBox::valueChanged, this, &ShadowPage::valuesChanged);
    connect(m_distance, &QSpinBox::valueChanged, this, &ShadowPage::valuesChanged);
    // An owner can connect only after the constructor returns, so it misses this announcement and
    // has to read values() for the starting state.
    reset();
    finish();
}

void ShadowPage::retranslate()
{
    m_intensityLabel->setText(tr("Intensity:"));
    m_blurLabel->setText(tr("Blur:"));
    m_distanceLabel->setText(tr("Distance:"));
    m_includeObjects->setText(tr("Include vector objects"));
}

// The closing emit tells listeners of a reset even when nothing moved. Values that do change are
// announced on the way as well: from intensity 30, blur 4.0 and distance 5, valuesChanged fires
// three times, and the first two calls can still see old values in the fields below.
void ShadowPage::reset()
{
    m_intensitySlider->setValue(0);
    m_intensity->setValue(0);
    m_blurSlider->setValue(40);
    m_blur->setValue(4.0);
    m_distanceSlider->setValue(0);
    m_distance->setValue(0);
    emit valuesChanged();
}

QList<double> ShadowPage::values() const
{
    return {double(m_intensity->value()), m_blur->value(), double(m_distance->value())};
}

} // namespace tessaly
