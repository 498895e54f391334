// The Rotate page (see the header).
#include "editor/ui/dialogs/RotatePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tessaly {

// Builds a page whose slider alone holds the rotation angle. Whatever moves the slider, its
// valueChanged signal writes the read-only text and then emits angleChanged, so the display and
// the listeners follow from one place. The default button and reset() therefore set the slider and
// leave the text alone. The check box has no part in the angle; its toggled signal is passed
// straight on.
RotatePage::RotatePage(QWidget* parent)
    : DialogPage("tbRotate", parent)
{
    auto* grid = new QGridLayout();
    m_label = new QLabel(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("tbRotateAngle"));
    m_slider->setRange(-360, 360);
    m_slider->setTickInterval(45);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("edRotateAngle"));
    m_display->setReadOnly(true);
    m_display->setMaximumWidth(60);
    m_default = new QPushButton(this);
    m_default->setObjectName(QStringLiteral("btnRotateDefault"));
    m_includeObjects = new QCheckBox(this);
    m_includeObjects->setObjectName(QStringLiteral("chkRotateIncludeObjects"));
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_slider, 0, 1);
    grid->addWidget(m_display, 0, 2);
    grid->addWidget(m_default, 1, 2);
    grid->addWidget(m_includeObjects, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);
    body()->addStretch(1);

    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        m_display->setText(QString::number(value));
        emit angleChanged(value);
    });
    // Pressed while the slider already stands at 0, this announces nothing, unlike reset().
    connect(m_default, &QPushButton::clicked, this, [this] { m_slider->setValue(0); });
    connect(m_includeObjects, &QCheckBox::toggled, this, &RotatePage::includeObjectsToggled);
    finish();
}

void RotatePage::retranslate()
{
    m_label->setText(tr("Angle:"));
    m_default->setText(tr("Default"));
    m_includeObjects->setText(tr("Include vector objects"));
}

// A slider emits valueChanged only when its value really changes, so setValue(0) on a slider at 0
// would be silent and the signal is then emitted by hand. Either way listeners get one
// angleChanged(0).
void RotatePage::reset()
{
    if (m_slider->value() == 0)
        emit angleChanged(0);
    else
        m_slider->setValue(0);
}

int RotatePage::angle() const
{
    return m_slider->value();
}

} // namespace tessaly
