#pragma once

#include <QString>

class QLineEdit;

namespace product_master {

// The check of a number box when it is left: a number of 0 or more is rewritten with the given
// decimals, a negative one becomes negativeText; anything else (an empty box too) shows
// message and is refused. Returns whether the entry was accepted.
bool checkNumberBox(QLineEdit& box, int decimals, const QString& negativeText, const QString& message);

}  // namespace product_master
