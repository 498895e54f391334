// The Blur page (see the header).
#include "editor/ui/dialogs/BlurPage.h"

#include "editor/ui/dialogs/ShadowPage.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace tessaly {

// Offers a blur radius on a slider and a one-decimal field joined by pairSliderWithField, with the
// field as the value that counts. Every change of the field goes out as valuesChanged, and
// values() hands the radius on as a one-item list. The check box stays outside this path: toggling
// it emits nothing here.
BlurPage::BlurPage(QWidget* parent)
    : DialogPage("tbBlur", parent)
{
    auto* row = new QHBoxLayout();
    m_label = new QLabel(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("tbBlurRadius"));
    m_slider->setRange(0, 100);
    m_radius = new QDoubleSpinBox(this);
    m_radius->setObjectName(QStringLiteral("seBlurRadius"));
    m_radius->setRange(0.0, 100.0);
    m_radius->setDecimals(1);
    m_radius->setSingleStep(0.1);
    row->addWidget(m_label);
    row->addWidget(m_slider, 1);
    row->addWidget(m_radius);
    m_includeObjects = new QCheckBox(this);
    m_includeObjects->setObjectName(QStringLiteral("chkBlurIncludeObjects"));
    body()->addLayout(row);
    body()->addWidget(m_includeObjects);
    body()->addStretch(1);
    pairSliderWithField(m_slider, m_radius);
    connect(m_radius, &QDoubleSpinBox::valueChanged, this, &BlurPage::valuesChanged);
    finish();
}

void BlurPage::retranslate()
{
    m_label->setText(tr("Radius:"));
    m_includeObjects->setText(tr("Include vector objects"));
}

void BlurPage::reset()
{
    m_slider->setValue(0);
    m_radius->setValue(0.0);
    // The field signals only a real change, so this reports a reset even when the radius was
    // already 0.0.
    emit valuesChanged();
}

QList<double> BlurPage::values() const
{
    return {m_radius->value()};
}

} // namespace tessaly
