// Read-only look of a line edit.
#include "editor/ui/ReadOnlyField.h"

#include <QLineEdit>
#include <QPalette>

namespace tessaly {

void showAsReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    // A palette holds separate brushes for each state; with Active alone, the box would change its
    // background whenever the window lost focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    edit->setPalette(palette);
}

} // namespace tessaly
