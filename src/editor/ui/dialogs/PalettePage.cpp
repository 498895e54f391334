// The Palette page and its swatch grid (see the header).
#include "editor/ui/dialogs/PalettePage.h"

#include "editor/dialogs/PaletteSwatches.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

// Draws a picture's colours as a grid of swatches and lets the user replace one. prepare()
// converts the picture and fills the grid; a double click on a swatch runs from SwatchGrid's
// signal to replaceSwatchColour(), which changes the picture, refills the grid and emits
// pictureChanged. The grid holds just a copy of the colours, so it must be refilled after each
// change to m_picture.
SwatchGrid::SwatchGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaletteGrid"));
    setMinimumSize(200, 200);
}

void SwatchGrid::setColours(const QList<ColourValue>& colours)
{
    m_colours = colours;
    // Keeps the selection inside the new list: index 5 becomes 2 when three colours remain. With
    // no selection, -1 becomes 0, so filling the grid selects the first swatch.
    m_selected = colours.isEmpty() ? -1 : std::clamp(m_selected, 0, int(colours.size()) - 1);
    update();
}

void SwatchGrid::setSelected(int index)
{
    m_selected = index >= 0 && index < m_colours.size() ? index : -1;
    update();
}

QRect SwatchGrid::swatchRect(int index) const
{
    const auto layout = swatchGridFor(int(m_colours.size()), size(), kBorder, kBorder);
    // Zero columns must be caught before the divisions below.
    if (index < 0 || index >= m_colours.size() || layout.columns == 0)
        return {};
    const int cellW = width() / layout.columns, cellH = height() / layout.rows;
    // Swatches run row by row: with 8 columns, index 9 lands in column 1 of row 1.
    const int column = index % layout.columns, row = index / layout.columns;
    // The swatch plus its 1-pixel border.
    return QRect(column * cellW, row * cellH, layout.swatch.width() + 2, layout.swatch.height() + 2);
}

int SwatchGrid::swatchAt(QPoint point) const
{
    for (int i = 0; i < m_colours.size(); ++i)
        if (swatchRect(i).contains(point))
            return i;
    return -1;
}

void SwatchGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < m_colours.size(); ++i) {
        const QRect r = swatchRect(i);
        // The whole rectangle is filled first and the colour laid over all but its outer pixel,
        // which leaves the border showing.
        painter.fillRect(r, i == m_selected ? palette().color(QPalette::Highlight) : QColor(Qt::black));
        painter.fillRect(r.adjusted(1, 1, -1, -1), RgbTriple::fromValue(m_colours[i]).toQColor());
        // The extra inner frame is two pixels wide and would cover most of a tiny swatch, so small
        // ones show only the highlighted border.
        if (i == m_selected && r.width() > 6 && r.height() > 6) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(r.adjusted(1, 1, -2, -2));
        }
    }
}

void SwatchGrid::mousePressEvent(QMouseEvent* event)
{
    const int index = swatchAt(event->position().toPoint());
    if (index >= 0)
        setSelected(index);
    QWidget::mousePressEvent(event);
}

void SwatchGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = swatchAt(event->position().toPoint());
    if (index >= 0)
        emit swatchDoubleClicked(index);
}

PalettePage::PalettePage(QWidget* parent)
    : DialogPage("tbPalette", parent)
{
    m_grid = new SwatchGrid(this);
    body()->addWidget(m_grid, 1);
    connect(m_grid, &SwatchGrid::swatchDoubleClicked, this, &PalettePage::replaceSwatchColour);
    finish();
}

void PalettePage::retranslate()
{
    m_grid->setToolTip(tr("Double-click a color to replace it in the palette"));
}

void PalettePage::prepare(const QImage& picture)
{
    m_picture = toPaletteForm(picture);
    // Must come before ShowPalette(), which selects whatever swatch this index names.
    PaletteIndex = 0;
    m_grid->setSelected(-1);
    ShowPalette();
    emit pictureChanged(m_picture);
}

void PalettePage::ShowPalette()
{
    m_grid->setColours(coloursInOrder(m_picture));
    m_grid->setSelected(PaletteIndex);
}

void PalettePage::pickAt(QPoint pixel)
{
    if (m_picture.isNull() || !m_picture.rect().contains(pixel))
        return;
    const QRgb rgb = m_picture.pixel(pixel);
    const ColourValue colour = colourValue(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)));
    // Moves only the grid's selection; PaletteIndex keeps its value.
    m_grid->setSelected(pickSwatch(m_grid->colours(), colour));
}

void PalettePage::replaceSwatchColour(int index)
{
    if (index < 0 || index >= m_grid->colours().size())
        return;
    const RgbTriple old = RgbTriple::fromValue(m_grid->colours()[index]);
    const QColor chosen = m_pick(old.toQColor(), this);
    if (!chosen.isValid())
        return;
    const RgbTriple now = RgbTriple::fromQColor(chosen);
    const int entry = replacePaletteEntry(m_picture, old.value(), now.value());
    // A negative entry means no replacement to record, so the old and new colours and the grid
    // stay as they were.
    if (entry < 0)
        return;
    m_hasReplacement = true;
    m_old = old;
    m_new = now;
    ShowPalette();
    // The swatch is looked up again by its new colour in the refilled grid, since the clicked
    // index need not still fit.
    PaletteIndex = pickSwatch(m_grid->colours(), now.value());
    m_grid->setSelected(PaletteIndex);
    emit pictureChanged(m_picture);
}

} // namespace tessaly
