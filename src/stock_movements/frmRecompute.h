#pragma once

#include <QWidget>
#include <array>

class QProgressBar;
class QPushButton;

namespace shell {
class DataCombo;
}

namespace stock_movements {

// "Recompute Inventory Balance": the on-hand quantities of one warehouse or dispensing area
// recomputed from the transactions on its stock card (BalanceRun). The run shows its progress
// and keeps the window answering; Cancel (also Escape) stops it and leaves the location as it
// was, and closes the window otherwise. A failure is shown and the window stays open for another
// try.
class frmRecompute : public QWidget {
    Q_OBJECT
public:
    explicit frmRecompute(QWidget* parent = nullptr);

    shell::DataCombo* cboLocation = nullptr;
    std::array<QPushButton*, 2> cmdOptions{};  // OK, Cancel
    QProgressBar* pb = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void recompute();
    void cancel();

    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace stock_movements
