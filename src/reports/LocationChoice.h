#pragma once

#include <QStringList>

class QListWidget;
class QWidget;

namespace reports {

// The list of locations of the report windows that print several locations at once: a frame
// "Select Locations" holding a list in which several rows can be chosen; each row shows a
// location's name and keeps its LocationID as item data.
QListWidget* newLocationChoice(QWidget* parent, QWidget** frame);

// Fills the list with the active warehouses and dispensing areas, by name. A failure shows
// "Called from: Sub LoadLocation -" and the error's text; the rows read until then stay.
void loadLocationChoice(QListWidget& list);

// The chosen locations' keys and names, in list order.
QStringList chosenLocationIDs(const QListWidget& list);
QStringList chosenLocationNames(const QListWidget& list);

}  // namespace reports
