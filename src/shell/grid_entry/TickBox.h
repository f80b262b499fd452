#pragma once

#include <QPixmap>

namespace shell {

// The tick pictures of the entry grids' mark columns: an empty box for a line not chosen, a
// ticked one for a chosen line.
QPixmap tickBoxPicture(bool ticked);

}  // namespace shell
