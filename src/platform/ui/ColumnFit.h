#pragma once

class QTableView;

namespace ui {

// A grid's columns never narrower than their headings and their figures (cells aligned to the
// right), whatever width the window gives them or the rows they get later: a heading or an
// amount is read whole, never cut or wrapped (a heading as drawn: bold while its column holds
// the selected row). Texts aligned to the left (names) may still be cut
// by a narrow column. A hidden or zero-width column stays so. Once per grid; more calls change
// nothing.
void keepColumnsReadable(QTableView& grid);

}  // namespace ui
