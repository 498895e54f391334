// Colour drop-down list.
#include "editor/ui/ColourBox.h"

#include "document/Colour.h"
#include "editor/ColourText.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace tessaly {

namespace {

// The colour is kept as item data beside the caption. Entries without it, such as those from
// addNote(), give an invalid QColor, which is how the methods below tell them apart.
constexpr int kColourRole = Qt::UserRole + 1;

QIcon swatch(const QColor& colour)
{
    QPixmap pixmap(20, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect() with a one-pixel pen reaches one pixel past the width and height, so the
    // rectangle is 19 x 11 to keep the frame inside 20 x 12.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

// The dialog returns an invalid colour when cancelled, so callers must test isValid().
ColourPicker dialogColourPicker()
{
    return [](const QColor& initial, QWidget* parent) { return QColorDialog::getColor(initial, parent); };
}

ColourBox::ColourBox(QWidget* parent)
    : QComboBox(parent)
{
    setIconSize(QSize(20, 12));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(9);
    // `activated` comes from a choice by the user, not from setCurrentIndex().
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const QColor c = itemData(index, kColourRole).value<QColor>();
        if (c.isValid())
            emit colourPicked(c);
    });

    // A colour can be typed as "#RRGGBB"; the box never adds typed text as
    // an entry itself and completes nothing (a half-typed colour would jump
    // to a listed one).
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Partial input such as "#FF" passes the validator on purpose, so that editingFinished is
    // still emitted and takeTypedColour() can restore the old text.
    lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\s*#?[0-9A-Fa-f]{0,6}\\s*")), this));
    connect(lineEdit(), &QLineEdit::editingFinished, this, &ColourBox::takeTypedColour);
}

// Also runs when the focus leaves without any typing, hence the comparison before emitting.
void ColourBox::takeTypedColour()
{
    const std::optional<RgbTriple> typed = colourFromText(lineEdit()->text());
    // Comes from the current entry, not the typed text, and must be read before setColour() moves
    // the index.
    const QColor before = colour();
    if (!typed) {
        // Not a whole colour: the box goes back to the colour it had.
        lineEdit()->setText(before.isValid() ? caption(before) : QString());
        return;
    }
    const QColor chosen = typed->toQColor();
    setColour(chosen);
    // If the colour was already current, the index does not move, so the text is set to its usual
    // form here.
    lineEdit()->setText(caption(chosen));
    if (!before.isValid() || before.rgb() != chosen.rgb())
        emit colourPicked(chosen);
}

QString ColourBox::caption(const QColor& colour)
{
    return colourText(RgbTriple::fromQColor(colour));
}

QColor ColourBox::colour() const
{
    return currentIndex() < 0 ? QColor() : itemData(currentIndex(), kColourRole).value<QColor>();
}

// rgb() leaves out alpha, so a half-transparent red matches the red entry.
int ColourBox::findColour(const QColor& colour) const
{
    for (int i = 0; i < count(); ++i) {
        const QColor c = itemData(i, kColourRole).value<QColor>();
        if (c.isValid() && c.rgb() == colour.rgb())
            return i;
    }
    return -1;
}

void ColourBox::appendColour(const QColor& colour)
{
    const QColor opaque = QColor(colour.rgb());
    addItem(swatch(opaque), caption(opaque));
    setItemData(count() - 1, opaque, kColourRole);
}

// Selects a colour without emitting anything, adding it to the end of the list if missing. An
// invalid colour clears the selection.
void ColourBox::setColour(const QColor& colour)
{
    const QSignalBlocker blocker(this);
    if (!colour.isValid()) {
        setCurrentIndex(-1);
        return;
    }
    int index = findColour(colour);
    if (index < 0) {
        appendColour(colour);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

// Replaces all entries, notes included, but keeps the chosen colour in first place. With red
// chosen, the list black, red, blue becomes red, black, blue.
void ColourBox::setColours(const QList<QColor>& colours)
{
    const QSignalBlocker blocker(this);
    const QColor chosen = colour();
    clear();
    if (chosen.isValid())
        appendColour(chosen);
    for (const QColor& c : colours) {
        if (c.isValid() && findColour(c) < 0)
            appendColour(c);
    }
    // Qt may select the first entry added to an empty box, so having no choice must be restored
    // explicitly.
    setCurrentIndex(chosen.isValid() ? 0 : -1);
}

void ColourBox::addNote(const QString& text)
{
    addItem(text);
    // Disabled, so the user cannot pick the note as a colour.
    if (auto* items = qobject_cast<QStandardItemModel*>(model()))
        items->item(count() - 1)->setEnabled(false);
}

int ColourBox::colourCount() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += itemData(i, kColourRole).value<QColor>().isValid() ? 1 : 0;
    return n;
}

void ColourBox::showPopup()
{
    // Emitted first, so directly connected slots can still change the entries before the list
    // opens.
    emit aboutToShowList();
    QComboBox::showPopup();
}

} // namespace tessaly
