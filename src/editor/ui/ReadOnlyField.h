// Fields that show a value the user cannot type into (sizes and positions
// until the size dialog exists, file information) look and behave as such.
#pragma once

class QLineEdit;

namespace tessaly {

// Makes `edit` read-only, out of the Tab order and without keyboard focus,
// and paints its background like the window around it, so it does not look
// like a box that takes typing.
void showAsReadOnly(QLineEdit* edit);

} // namespace tessaly
