#include "stock_movements/frmAdjustBalance.h"

#include <QTimer>

namespace stock_movements {

frmAdjustBalance::frmAdjustBalance(QWidget* parent) : BalanceUpdateWindow(parent) {
    setObjectName(QStringLiteral("frmAdjustBalance"));
}

void frmAdjustBalance::showEvent(QShowEvent* event) {
    BalanceUpdateWindow::showEvent(event);
    // Once the window is on the screen.
    if (!isRunning())
        QTimer::singleShot(0, this, [this] { runUpdate(std::nullopt); });
}

}  // namespace stock_movements
