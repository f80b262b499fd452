#pragma once

// Whether a window, as shown, can be used on the workstation's screen.

#include <QString>
#include <QWidget>

namespace test_support {

// The widget's objectName, or its class name when it has none.
QString nameOf(const QWidget& w);

// The window lies inside its room, every control it shows lies inside its own frame and is as
// large as its text needs, and no column heading of a list is cut.
void expectReachableAndReadable(QWidget& window);

}  // namespace test_support
