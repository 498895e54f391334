// A drop-down list of colours, each entry a swatch captioned "#RRGGBB". A
// colour can also be typed in that form (the '#' may be left out); text that
// is not a whole colour gives the box its colour back. Only a choice made by
// the user is reported; filling and selecting from code is silent.
#pragma once

#include <QColor>
#include <QComboBox>
#include <functional>

namespace tessaly {

// Asks the user for a colour; returns an invalid colour when cancelled. The
// editor uses the colour dialog; tests put their own function in its place.
using ColourPicker = std::function<QColor(const QColor& initial, QWidget* parent)>;
ColourPicker dialogColourPicker();

class ColourBox : public QComboBox {
    Q_OBJECT

public:
    explicit ColourBox(QWidget* parent = nullptr);

    static QString caption(const QColor& colour);

    // The colour of the chosen entry; invalid when none is chosen.
    QColor colour() const;
    // Chooses the colour's entry, adding it when the list lacks it.
    void setColour(const QColor& colour);
    // Replaces the entries; the chosen colour stays chosen (added first when
    // it is not among them).
    void setColours(const QList<QColor>& colours);
    // An entry that cannot be chosen, for a remark about the list.
    void addNote(const QString& text);
    int colourCount() const;

    void showPopup() override;

signals:
    // The user chose an entry.
    void colourPicked(const QColor& colour);
    // The list is about to drop down; a handler may refill it.
    void aboutToShowList();

private:
    // Enter or leaving the box: a typed colour becomes the chosen one.
    void takeTypedColour();
    int findColour(const QColor& colour) const;
    void appendColour(const QColor& colour);
};

} // namespace tessaly
