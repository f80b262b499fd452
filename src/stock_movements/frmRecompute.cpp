/*
 * Recomputes one location's on-hand balances through BalanceRun on the GUI thread. The progress
 * callback pumps events, so Cancel and close still reach the window during the run. Two flags tie
 * the methods together: recompute sets running_, while cancel and closeEvent only set
 * stopRequested_ during a run, and the callback stops the run when that flag is set. After the
 * run, a failure message or a Stopped outcome resets the bar and keeps the window open for another
 * try. A completed run closes the window.
 */
#include "stock_movements/frmRecompute.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/EntryKeys.h"
#include "shell/entry/ValidateOnLeave.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/PickLists.h"
#include "stock_movements/BalanceRun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock_movements {

// Builds the location combo, the progress bar and the two buttons, then hooks validation and the
// button handlers.
frmRecompute::frmRecompute(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRecompute"));
    setWindowTitle(QStringLiteral("Recompute Inventory Balance"));
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    // This is only the resting state. During a run, the maximum becomes the run's own total.
    pb->setRange(0, 100);
    pb->setValue(0);
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Location"), this));
    line->addWidget(cboLocation, 1);
    layout->addLayout(line);
    layout->addWidget(pb);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[] = {"&OK", "&Cancel"};
    // The buttons are named cmdOptions_0 (OK) and cmdOptions_1 (Cancel).
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        cmdOptions[i]->setAutoDefault(false);
        buttons->addWidget(cmdOptions[i]);
    }
    layout->addLayout(buttons);
    // Cancel can be pressed while the combo holds an entry that fails validation.
    shell::SkipValidationFor(*cmdOptions[1]);
    cboLocation->setValidation([this] { return shell::CheckLocationList(*cboLocation, true); });
    connect(cmdOptions[0], &QPushButton::clicked, this, &frmRecompute::recompute);
    connect(cmdOptions[1], &QPushButton::clicked, this, &frmRecompute::cancel);
    shell::installEntryConventions(this, cmdOptions[1]);
    resize(460, 140);
}

// During a run the bar and the list are left alone. Otherwise the bar is reset and the location
// list reloaded each time the window shows.
void frmRecompute::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!running_) {
        pb->setValue(0);
        shell::LoadLocation(*cboLocation, true, true, true);
    }
}

// Closing during a run is refused and becomes a stop request. The run ends at its next progress
// report, and the window stays open.
void frmRecompute::closeEvent(QCloseEvent* event) {
    if (running_) {
        stopRequested_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmRecompute::cancel() {
    if (running_)
        stopRequested_ = true;
    else
        close();
}

// The guard stops a second run from starting while an earlier one is still running inside
// processEvents.
void frmRecompute::recompute() {
    if (running_)
        return;
    if (ui::showMessage(QStringLiteral("Warning! This option will recompute inventory balance based on the existing "
                                       "transactions on the stock card. Do you want to proceed?"),
                        ui::Icon::Critical, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The combo's tag carries the location ID. A blank tag means nothing was chosen, and no run
    // starts.
    const QString locationID = cboLocation->tag().trimmed();
    if (locationID.isEmpty()) {
        ui::showMessage(QStringLiteral("Please select location to recompute."), ui::Icon::Information,
                        ui::Buttons::Ok, QStringLiteral("Message"));
        return;
    }
    // The flags are set before the run, and OK and the combo are locked, so events pumped during
    // the run cannot change the location.
    running_ = true;
    stopRequested_ = false;
    cmdOptions[0]->setEnabled(false);
    cboLocation->setEnabled(false);
    QString failure;
    // This stays Stopped only when construction or the run throws, and in that case failure
    // decides the message.
    BalanceRun::Outcome outcome = BalanceRun::Outcome::Stopped;
    {
        ui::BusyCursor busy;
        try {
            BalanceRun run(session::SQLConnection(), BalanceRun::Work::OnHand, locationID);
            outcome = run.run([this](const BalanceRun::Progress& progress) {
                // The maximum is clamped to 1..INT_MAX. A total of 0 gives 1 rather than an empty
                // 0..0 range, and 5,000,000,000 gives INT_MAX. The value is then clamped to that
                // maximum.
                pb->setMaximum(int(std::max<qint64>(1, std::min<qint64>(progress.total, INT_MAX))));
                pb->setValue(int(std::min<qint64>(progress.done, pb->maximum())));
                // Pending clicks on Cancel or close are handled here. Returning false asks the run
                // to stop.
                QApplication::processEvents();
                return !stopRequested_;
            });
        } catch (const inv::Error& e) {
            failure = e.description();
        }
    }
    // The flags and controls are restored whatever the outcome, before any message is shown.
    running_ = false;
    cmdOptions[0]->setEnabled(true);
    cboLocation->setEnabled(true);
    if (!failure.isEmpty()) {
        pb->setValue(0);
        ui::showMessage(QStringLiteral("Recomputation of inventory balance for ") + cboLocation->text() +
                            QStringLiteral(" has failed: ") + failure,
                        ui::Icon::Critical);
        return;
    }
    if (outcome == BalanceRun::Outcome::Stopped) {
        pb->setValue(0);
        ui::showMessage(QStringLiteral("Recomputation of inventory balance for ") + cboLocation->text() +
                            QStringLiteral(" was cancelled; its balances are as they were."),
                        ui::Icon::Information);
        return;
    }
    ui::showMessage(QStringLiteral("Recomputation of inventory balance for ") + cboLocation->text() +
                        QStringLiteral(" has been completed..."),
                    ui::Icon::Information);
    // The window closes only after a completed run.
    close();
}

}  // namespace stock_movements
