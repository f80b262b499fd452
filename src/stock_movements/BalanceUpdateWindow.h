#pragma once

#include "stock_movements/BalanceRun.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace stock_movements {

// What the two stock-card balance windows share (frmAdjustBalance for every location,
// frmAdjustBalanceLocation for one): the heading, the location and item being updated, the
// progress bar, the percentage, the elapsed time and the run itself (BalanceRun), which keeps
// the window answering between blocks; Cancel stops it, leaving the location at hand as it was.
// The window closes after the run. StartTime and EndTime keep the last finished run's moments
// after the window has closed; a stopped or failed run leaves EndTime as it was, and a failure
// is shown.
class BalanceUpdateWindow : public QWidget {
    Q_OBJECT
public:
    QLabel* lblHeading = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblItem = nullptr;
    QProgressBar* pb = nullptr;
    QLabel* lblPercent = nullptr;
    QLabel* lblTime = nullptr;
    QPushButton* cmdCancel = nullptr;

    QDateTime StartTime() const { return startTime_; }
    void setStartTime(const QDateTime& time) { startTime_ = time; }
    QDateTime EndTime() const { return endTime_; }
    void setEndTime(const QDateTime& time) { endTime_ = time; }

    bool isRunning() const { return running_; }

protected:
    explicit BalanceUpdateWindow(QWidget* parent);

    // Where a window puts controls of its own, above the progress.
    QVBoxLayout* topArea() const { return topArea_; }
    // Runs the update of one location, or of every location, and closes the window.
    void runUpdate(const std::optional<QString>& locationID);
    // Cancel while no run goes on.
    virtual void cancelWhenIdle() {}
    // Closing while a run goes on stops the run instead; the window closes after it.
    void closeEvent(QCloseEvent* event) override;

private:
    bool showProgress(const BalanceRun::Progress& progress);

    QVBoxLayout* topArea_ = nullptr;
    QDateTime startTime_;
    QDateTime endTime_;
    bool running_ = false;
    bool stopRequested_ = false;
};

}  // namespace stock_movements
