#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace app {

// The program's own pictures, drawn rather than shipped.

// The program's icon.
QIcon programIcon();
// The background window's banner and centred picture.
QPixmap bannerPicture();
QPixmap emblemPicture(int size);

// The main window's image list: picture 1 purchase recording, 2 withdrawal posting, 3 return to
// supplier, 4 purchase requisition, 5 purchase order, 6 stock card, 7 physical count. A number
// outside 1..7 gives an empty icon.
QIcon imageList2(int picture);
// The picture of a toolbar button by its key ("Purchase", "Withdraw", ...).
QIcon imageList2(const QString& key);

}  // namespace app
