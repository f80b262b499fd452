/*
 * Builds the window the two stock-card balance windows share and drives one update of running
 * balances. runUpdate runs a BalanceRun and passes each progress report to showProgress.
 * showProgress refreshes the bar and labels and lets pending events through, so Cancel and close
 * can be clicked between blocks. running_ and stopRequested_ link these: during a run, Cancel and
 * close only set stopRequested_, which showProgress turns into a stop. startTime_ is set at the
 * first report and put back if the run does not finish, while endTime_ is set only by a finished
 * run.
 */
#include "stock_movements/BalanceUpdateWindow.h"

#include "platform/core/Error.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/ElapsedTime.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock_movements {

namespace {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

BalanceUpdateWindow::BalanceUpdateWindow(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    topArea_ = new QVBoxLayout;
    layout->addLayout(topArea_);
    lblHeading = namedLabel(QStringLiteral("lblHeading"), QStringLiteral("Update Stock Card Transaction Balances"), this);
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading->setFont(heading);
    layout->addWidget(lblHeading);

    // A fixed-width font lines up the space-padded captions "Location:" and "Item    :", both nine
    // characters.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* grid = new QGridLayout;
    lblLocation = namedLabel(QStringLiteral("lblLocation"), QString(), this);
    lblItem = namedLabel(QStringLiteral("lblItem"), QString(), this);
    const QString captions[] = {QStringLiteral("Location:"), QStringLiteral("Item    :")};
    QLabel* values[] = {lblLocation, lblItem};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(captions[i], this);
        caption->setFont(fixed);
        values[i]->setFont(fixed);
        grid->addWidget(caption, i, 0);
        grid->addWidget(values[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    // A starting range; the first report sets the maximum to the run's total.
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);
    layout->addWidget(pb);
    auto* status = new QHBoxLayout;
    lblPercent = namedLabel(QStringLiteral("lblPercent"), QString(), this);
    lblTime = namedLabel(QStringLiteral("lblTime"), QString(), this);
    lblTime->setVisible(false);
    status->addWidget(lblPercent, 1);
    status->addWidget(lblTime);
    layout->addLayout(status);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // During a run Cancel only asks the run to stop. When no run goes on, the subclass's
    // cancelWhenIdle decides.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (running_)
            stopRequested_ = true;
        else
            cancelWhenIdle();
    });
    resize(520, 220);
}

void BalanceUpdateWindow::runUpdate(const std::optional<QString>& locationID) {
    running_ = true;
    stopRequested_ = false;
    // Kept so a stopped or failed run can leave StartTime as it was.
    const QDateTime startBefore = startTime_;
    QString failure;
    BalanceRun::Outcome outcome = BalanceRun::Outcome::Stopped;
    {
        ui::BusyCursor busy;
        lblPercent->setText(QStringLiteral("Initializing..."));
        // Repainted at once so "Initializing..." shows during the first queries, which let no
        // events through.
        repaint();
        bool started = false;
        try {
            BalanceRun run(session::SQLConnection(), BalanceRun::Work::RunningBalances, locationID);
            outcome = run.run([&](const BalanceRun::Progress& progress) {
                // The start is taken at the first report, after the locations and items are found,
                // so the elapsed time leaves that work out.
                if (!started) {
                    started = true;
                    startTime_ = QDateTime::currentDateTime();
                }
                return showProgress(progress);
            });
        } catch (const inv::Error& e) {
            failure = e.description();
        }
        if (!failure.isEmpty() || outcome != BalanceRun::Outcome::Finished)
            startTime_ = startBefore;
        else
            endTime_ = QDateTime::currentDateTime();
    }
    // running_ is cleared before the message and the close; otherwise closeEvent would refuse the
    // close.
    running_ = false;
    if (!failure.isEmpty())
        ui::showMessage(QStringLiteral("The stock card balances could not be updated: ") + failure,
                        ui::Icon::Critical);
    else if (outcome == BalanceRun::Outcome::Stopped)
        ui::showMessage(QStringLiteral("The stock card balance update was cancelled. The location being "
                                       "updated was left as it was."),
                        ui::Icon::Information, ui::Buttons::Ok, QStringLiteral("Message"));
    close();
}

void BalanceUpdateWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        stopRequested_ = true;
        // A close during a run is refused and only asks the run to stop. runUpdate closes the
        // window once the run ends.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool BalanceUpdateWindow::showProgress(const BalanceRun::Progress& progress) {
    // The bar takes int, so the total is capped at the int maximum and the value at the bar's
    // maximum. A total of 0 gives a 0..0 range, which Qt shows as a busy bar.
    pb->setMaximum(int(std::min<qint64>(progress.total, std::numeric_limits<int>::max())));
    pb->setValue(int(std::min<qint64>(progress.done, pb->maximum())));
    lblLocation->setText(QLatin1Char(' ') + progress.location);
    lblItem->setText(QLatin1Char(' ') + progress.item);
    // A zero total shows 100. Otherwise, 250 of 1000 items shows "Updating balances 25.00 %".
    const double percent = progress.total > 0 ? 100.0 * double(progress.done) / double(progress.total) : 100.0;
    lblPercent->setText(QStringLiteral("Updating balances %1 %").arg(percent, 0, 'f', 2));
    lblTime->setVisible(true);
    lblTime->setText(QStringLiteral("Time: ") + shell::elapsedTime(startTime_, QDateTime::currentDateTime()));
    // Lets clicks on Cancel or on the close button reach the window before the next block starts.
    QApplication::processEvents();
    return !stopRequested_;
}

}  // namespace stock_movements
