// The Transparent colour page (see the header).
#include "editor/ui/dialogs/TransColorPage.h"

#include "editor/ui/ColourBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

// Shows a picked colour in a swatch and drives the zoom of a preview. The slider holds the zoom in
// tenths of a percent; the two buttons only move the slider, and each change passes through
// zoomMoved(), which updates the buttons and emits the percentage. prepare() sets both colour and
// zoom for an opening.
TransColorPage::TransColorPage(QWidget* parent)
    : DialogPage("tbTransColor", parent)
{
    auto* grid = new QGridLayout();
    m_colourLabel = new QLabel(this);
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("pnTransColor"));
    m_swatch->setMinimumSize(60, 22);
    // setColour() paints through the palette's Window colour, which a plain label fills in only
    // with this set.
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    m_zoomLabel = new QLabel(this);
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setObjectName(QStringLiteral("tbZoom"));
    m_zoom->setRange(kZoomMin, kZoomMax);
    m_zoom->setValue(kZoomStart);
    m_zoomOut = new QToolButton(this);
    m_zoomOut->setObjectName(QStringLiteral("btnZoomOut"));
    m_zoomOut->setText(QStringLiteral("-"));
    m_zoomIn = new QToolButton(this);
    m_zoomIn->setObjectName(QStringLiteral("btnZoomIn"));
    m_zoomIn->setText(QStringLiteral("+"));
    grid->addWidget(m_colourLabel, 0, 0);
    grid->addWidget(m_swatch, 0, 1, 1, 3);
    grid->addWidget(m_zoomLabel, 1, 0);
    grid->addWidget(m_zoomOut, 1, 1);
    grid->addWidget(m_zoom, 1, 2);
    grid->addWidget(m_zoomIn, 1, 3);
    grid->setColumnStretch(2, 1);
    body()->addLayout(grid);
    body()->addStretch(1);

    connect(m_zoom, &QSlider::valueChanged, this, &TransColorPage::zoomMoved);
    // The slider clamps to its range, so the steps need no check: 2980 goes up to 3000, and 30
    // goes down to 1.
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { m_zoom->setValue(m_zoom->value() + kZoomStep); });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { m_zoom->setValue(m_zoom->value() - kZoomStep); });
    finish();
}

void TransColorPage::retranslate()
{
    m_colourLabel->setText(tr("Transparent color:"));
    m_zoomLabel->setText(tr("Zoom:"));
    m_swatch->setToolTip(tr("Click the picture above to pick the color under the mouse"));
    // The caption is made when a colour is set, so it is made again with the other texts.
    setColour(m_colour);
}

// Announces the zoom once in either case: the slider is silent when it already stands at the start
// value, so zoomMoved() is then called directly.
void TransColorPage::prepare(const QColor& colour)
{
    setColour(colour);
    if (m_zoom->value() == kZoomStart)
        zoomMoved(kZoomStart);
    else
        m_zoom->setValue(kZoomStart);
}

void TransColorPage::setColour(const QColor& colour)
{
    m_colour = colour;
    QPalette palette = m_swatch->palette();
    // An invalid colour means none is set: the swatch takes the palette's Base colour and shows no
    // text.
    palette.setColor(QPalette::Window, colour.isValid() ? colour : palette.color(QPalette::Base));
    m_swatch->setPalette(palette);
    m_swatch->setText(colour.isValid() ? ColourBox::caption(colour) : QString());
}

void TransColorPage::zoomMoved(int value)
{
    m_zoomIn->setEnabled(value < kZoomMax);
    m_zoomOut->setEnabled(value > kZoomMin);
    // 1000 is sent as 100.0 and the lowest value, 1, as 0.1.
    emit zoomChanged(value / 10.0);
}

} // namespace tessaly
