// The Palette page: the frame picture in palette form, its colours as a grid
// of swatches; a click on the preview selects the picked colour's swatch, a
// double click on a swatch replaces that palette colour through the colour
// dialog.
#pragma once

#include "document/Colour.h"
#include "editor/ui/ColourBox.h"
#include "editor/ui/dialogs/DialogPage.h"

#include <QImage>
#include <QList>

namespace tessaly {

class SwatchGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBorder = 2; // room between swatches, either way

    explicit SwatchGrid(QWidget* parent = nullptr);

    void setColours(const QList<ColourValue>& colours);
    const QList<ColourValue>& colours() const { return m_colours; }
    int selected() const { return m_selected; }
    void setSelected(int index);
    // The swatch at a point of the widget, -1 between or outside them.
    int swatchAt(QPoint point) const;
    QRect swatchRect(int index) const;

signals:
    void swatchDoubleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<ColourValue> m_colours;
    int m_selected = -1;
};

class PalettePage : public DialogPage {
    Q_OBJECT

public:
    explicit PalettePage(QWidget* parent = nullptr);

    // For one opening: the canvas picture, converted to palette form.
    void prepare(const QImage& picture);
    // The preview picture (palette form).
    const QImage& picture() const { return m_picture; }
    SwatchGrid* grid() const { return m_grid; }
    void setColourPicker(ColourPicker picker) { m_pick = std::move(picker); }

    // A pixel of the preview was clicked: its colour's swatch is selected.
    void pickAt(QPoint pixel);
    // Replaces the palette colour of swatch `index` by one from the picker.
    void replaceSwatchColour(int index);

    // The last replacement made (for the palette's Apply menu).
    bool hasReplacement() const { return m_hasReplacement; }
    RgbTriple OldPaletteColor() const { return m_old; }
    RgbTriple newPaletteColor() const { return m_new; }
    int PaletteIndex = 0;

signals:
    void pictureChanged(const QImage& picture);

protected:
    void retranslate() override;

private:
    void ShowPalette();

    ColourPicker m_pick = dialogColourPicker();
    QImage m_picture;
    SwatchGrid* m_grid;
    bool m_hasReplacement = false;
    RgbTriple m_old;
    RgbTriple m_new;
};

} // namespace tessaly
