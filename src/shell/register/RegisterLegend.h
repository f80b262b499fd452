#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace shell {

// One entry of a register's colour legend: a small square of the colour and its meaning.
QWidget* legendEntry(QWidget* parent, const QColor& colour, const QString& text);

}  // namespace shell
