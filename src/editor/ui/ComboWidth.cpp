// Minimum width of a drop-down list from its entries (see the header).
#include "editor/ui/ComboWidth.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace tessaly {

// Measures each entry's text and icon through the style's combo-box sizing and makes the largest
// result the minimum width; an empty list gets 0.
void keepEntriesWhole(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        // A 16-pixel icon adds 20 to the text's width.
        const int icon = list->itemIcon(i).isNull() ? 0 : list->iconSize().width() + 4;
        const QSize content(list->fontMetrics().horizontalAdvance(list->itemText(i)) + icon,
                            list->fontMetrics().height());
        widest = std::max(widest, list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, list).width());
    }
    list->setMinimumWidth(widest);
}

} // namespace tessaly
