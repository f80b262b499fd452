/*
 * Sets the application's wait cursor when constructed and restores the previous cursor when
 * destroyed.
 */
#include "platform/ui/BusyCursor.h"

#include <QApplication>

namespace ui {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
