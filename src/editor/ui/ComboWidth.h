// A closed drop-down list wide enough for its longest entry, measured the way
// the style draws it: a layout with little room would otherwise cut an entry
// by a pixel or two, depending on how the font's advances round.
#pragma once

class QComboBox;

namespace tessaly {

// Sets the list's minimum width to what its longest entry needs; call again
// after the entries change (a language switch).
void keepEntriesWhole(QComboBox* list);

} // namespace tessaly
