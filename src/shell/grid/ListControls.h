#pragma once

class QAbstractItemModel;
class QLineEdit;
class QTableView;

namespace shell {

// The read-only result grids of the lookup and picker windows: whole rows, one at a time, no
// row numbers.
void SetUpListGrid(QTableView& grid, QAbstractItemModel* model);

// Characters typed into the box become capitals (the cursor stays where it was).
void TypeInCapitals(QLineEdit& box);

}  // namespace shell
