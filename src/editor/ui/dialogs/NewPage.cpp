// The New page (see the header).
#include "editor/ui/dialogs/NewPage.h"

#include "editor/DocumentCommands.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaly {

// Collects the width, height and background colour for a new animation. While the same-size box is
// ticked, an edit of either number is copied to the other through copySize(). The colour button
// passes the current colour to the picker and keeps the result only if it is valid. pictureSize()
// and colour() read the controls directly, so no second copy has to be kept in step.
NewPage::NewPage(QWidget* parent)
    : DialogPage("tbNew", parent)
{
    m_group = new QGroupBox(this);
    auto* grid = new QGridLayout(m_group);
    m_widthLabel = new QLabel(m_group);
    m_heightLabel = new QLabel(m_group);
    m_colourLabel = new QLabel(m_group);
    m_width = new QSpinBox(m_group);
    m_width->setObjectName(QStringLiteral("seNewWidth"));
    m_height = new QSpinBox(m_group);
    m_height->setObjectName(QStringLiteral("seNewHeight"));
    // Both boxes share one range, so a value copied from one to the other is never cut off.
    for (QSpinBox* box : {m_width, m_height}) {
        box->setRange(1, kMaxNewDocumentSide);
        box->setValue(200);
        box->setSuffix(QStringLiteral(" px"));
    }
    m_same = new QCheckBox(m_group);
    m_same->setObjectName(QStringLiteral("chkSameSize"));
    m_colour = new ColourBox(m_group);
    m_colour->setObjectName(QStringLiteral("cbNewColor"));
    m_colour->setColour(Qt::white);
    m_chooseColour = new QPushButton(m_group);
    m_chooseColour->setObjectName(QStringLiteral("btnNewColor"));
    grid->addWidget(m_widthLabel, 0, 0);
    grid->addWidget(m_width, 0, 1);
    grid->addWidget(m_heightLabel, 1, 0);
    grid->addWidget(m_height, 1, 1);
    grid->addWidget(m_same, 2, 0, 1, 3);
    grid->addWidget(m_colourLabel, 3, 0);
    grid->addWidget(m_colour, 3, 1);
    grid->addWidget(m_chooseColour, 3, 2);
    body()->addWidget(m_group);
    body()->addStretch(1);

    connect(m_width, &QSpinBox::valueChanged, this, [this] { copySize(m_width, m_height); });
    connect(m_height, &QSpinBox::valueChanged, this, [this] { copySize(m_height, m_width); });
    // Ticking the box makes the width win: 300 x 200 becomes 300 x 300. Unticking leaves both
    // numbers as they are.
    connect(m_same, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            copySize(m_width, m_height);
    });
    connect(m_chooseColour, &QPushButton::clicked, this, [this] {
        const QColor colour = m_pick(m_colour->colour(), this);
        if (colour.isValid())
            m_colour->setColour(colour);
    });
    finish();
}

void NewPage::retranslate()
{
    m_group->setTitle(tr("New animation"));
    m_widthLabel->setText(tr("Width:"));
    m_heightLabel->setText(tr("Height:"));
    m_same->setText(tr("The width and height are the same"));
    m_colourLabel->setText(tr("Color:"));
    m_chooseColour->setText(tr("..."));
    m_chooseColour->setToolTip(tr("Choose the background color in the color dialog"));
}

void NewPage::copySize(QSpinBox* from, QSpinBox* to)
{
    if (!m_same->isChecked() || from->value() == to->value())
        return;
    // Keeps the copy from being announced as an edit of its own, which would call back into this
    // method. Other listeners to the target box miss the change too.
    const QSignalBlocker quiet(to);
    to->setValue(from->value());
}

QSize NewPage::pictureSize() const
{
    return {m_width->value(), m_height->value()};
}

QColor NewPage::colour() const
{
    const QColor c = m_colour->colour();
    // Callers get white instead of an invalid colour.
    return c.isValid() ? c : QColor(Qt::white);
}

} // namespace tessaly
