/*
 * Shows one item's For Order detail: its profile, a consumption period, eight figures and a
 * monthly consumption graph. The caller sets the item, location and period, then shows it modally;
 * each showing that does not come from the window system runs Activate, which clears earlier
 * results, settles the period and loads profile, graph and figures. Changing the start date
 * reloads the graph and figures for the new period. "&Use For Order" keeps the For Order and AMC
 * from the figures last loaded, together with the period, and accepts; Close leaves the quantity
 * at 0, which the chart ignores.
 */
#include "requisitions/frmForOrderInfo.h"

#include "database/procedures/RequisitionProcedures.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"
#include "shell/ErrorHandling.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace requisitions {

namespace {

template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Indexed by FigureRow; the constructor and Activate pair row i with kLabels[i], so this order has
// to follow the enum.
const char* const kLabels[frmForOrderInfo::kFigureRows] = {
    "Packing", "Stock On Hand", "Average Monthly Consumption", "Ceiling", "Floor", "Intransit",
    "Actual Order by piece (not rounded)", "For Order"};

// The server date as read at start-up (the workstation's date before it).
QDate today() { return session::current().gServerDate.isValid() ? session::current().gServerDate.date() : QDate::currentDate(); }

}  // namespace

frmForOrderInfo::frmForOrderInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmForOrderInfo"));
    setWindowTitle(QString());

    // Two columns, caption and value, read-only and without selection or focus.
    flexMSH = named(new QTableWidget(kFigureRows, 2, this), "flexMSH");
    flexMSH->horizontalHeader()->hide();
    flexMSH->verticalHeader()->hide();
    flexMSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSH->setSelectionMode(QAbstractItemView::NoSelection);
    flexMSH->setFocusPolicy(Qt::NoFocus);
    flexMSH->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    flexMSH->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    flexMSH->setColumnWidth(1, ui::twipsToPixels(1500));
    flexMSH->setMinimumWidth(ui::twipsToPixels(6000));
    for (int row = 0; row < kFigureRows; ++row)
        setFigure(FigureRow(row), QLatin1String(kLabels[row]), QString());
    // Fixes the height to exactly the rows plus the frame, so the table never scrolls.
    flexMSH->setFixedHeight(flexMSH->rowHeight(0) * kFigureRows + 2 * flexMSH->frameWidth());

    MSChart = named(new ui::Chart(this), "MSChart");
    MSChart->setTitle(QStringLiteral("CONSUMPTION GRAPH"));
    MSChart->setMinimumSize(ui::twipsToPixels(6000), ui::twipsToPixels(3600));

    cmdUse = named(new QPushButton(QStringLiteral("&Use For Order"), this), "cmdUse");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdClose);

    auto* left = new QVBoxLayout;
    left->addWidget(buildProfileFrame());
    left->addWidget(buildPeriodFrame());
    left->addWidget(flexMSH);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(MSChart, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Activate sets the dates itself and then loads once, so changes made while opening_ is set
    // are ignored. Only the start date is watched.
    connect(dpStart, &QDateEdit::dateChanged, this, [this] {
        if (!opening_)
            dpStart_Change();
    });
    connect(cmdUse, &QPushButton::clicked, this, &frmForOrderInfo::cmdUse_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmForOrderInfo::reject);
}

frmForOrderInfo::~frmForOrderInfo() = default;

QWidget* frmForOrderInfo::buildProfileFrame() {
    auto* frame = named(new QGroupBox(QStringLiteral("Item Profile"), this), "fraProfile");
    const auto value = [frame](const char* name) {
        auto* label = named(new QLabel(frame), name);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblItemID = value("lblItemID");
    lblItemName = value("lblItemName");
    lblItemName->setWordWrap(true);
    lblGeneric = value("lblGeneric");
    lblGeneric->setWordWrap(true);
    lblGLCode = value("lblGLCode");
    lblScheme = value("lblScheme");
    lblLocation = value("lblLocation");
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Item Code:"), lblItemID);
    form->addRow(QStringLiteral("Item Name:"), lblItemName);
    form->addRow(QStringLiteral("Generic :"), lblGeneric);
    form->addRow(QStringLiteral("Account Code :"), lblGLCode);
    form->addRow(QStringLiteral("ROP Scheme:"), lblScheme);
    form->addRow(lblLocation);
    return frame;
}

QWidget* frmForOrderInfo::buildPeriodFrame() {
    auto* frame = named(new QGroupBox(QStringLiteral("Consumption Period"), this), "fraPeriod");
    dpStart = named(new ui::DateBox(frame), "dpStart");
    dpEnd = named(new ui::DateBox(frame), "dpEnd");
    auto* row = new QHBoxLayout(frame);
    const auto picker = [&](QDateEdit* date, const char* caption) {
        date->setDisplayFormat(QStringLiteral("MM/yyyy"));
        date->setCalendarPopup(true);
        auto* label = new QLabel(QLatin1String(caption), frame);
        label->setBuddy(date);
        row->addWidget(label);
        row->addWidget(date);
    };
    picker(dpStart, "&From");
    picker(dpEnd, "&to");
    row->addStretch();
    return frame;
}

void frmForOrderInfo::handle(const std::function<void()>& handler) {
    // Keeps the busy cursor for the handler's run and reports any failure instead of letting it
    // leave the slot.
    shell::RunReportingErrors([&] {
        ui::BusyCursor busy;
        handler();
    }, this);
}

void frmForOrderInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows sent by the window system, such as restoring from minimised, keep the figures and the
    // period as they were.
    if (!event->spontaneous())
        Activate();
}

void frmForOrderInfo::Activate() {
    // Nothing of an earlier showing stays: a showing ends with Use or with nothing handed back.
    shown_.reset();
    quantityForOrder_ = inv::Decimal();
    amc_ = inv::Decimal();
    theresEntry_ = false;
    opening_ = true;
    for (QLabel* label : {lblItemID, lblItemName, lblGeneric, lblGLCode})
        label->clear();
    for (int row = 0; row < kFigureRows; ++row)
        setFigure(FigureRow(row), QLatin1String(kLabels[row]), QString());
    MSChart->show();
    MSChart->clear();
    MSChart->setFootnote(QString());
    lblLocation->setText(QStringLiteral("( %1 )").arg(location_));
    lblScheme->setText(session::current().gMinimumOrAverage ? QStringLiteral("Floor-Ceiling Computation")
                                                : QStringLiteral("Min-Stock Computation"));
    // A caller without a period gets the one the For Order lists use.
    const database::ForOrderPeriod fallback = database::defaultForOrderPeriod(today());
    // The end comes from the caller, or else from the default period for today; the start is
    // pulled back to the end when it lies after it.
    const QDate end = endDate_.isValid() ? endDate_ : fallback.end;
    const QDate start = startDate_.isValid() ? std::min(startDate_, end) : std::min(fallback.start, end);
    // The maximum from the last showing is lifted first so that setting the new dates is not
    // clamped by it; afterwards the start cannot pass the new end.
    dpStart->setMaximumDate(QDate(9999, 12, 31));
    dpEnd->setDate(end);
    dpStart->setDate(start);
    dpStart->setMaximumDate(end);
    opening_ = false;
    handle([this] {
        // Without a profile the four labels stay empty, but the graph and figures still load.
        if (const auto profile = database::sp_Inv_ForOrder_Item_Info(session::SQLConnection(), itemID_)) {
            lblItemID->setText(profile->itemID);
            lblItemName->setText(profile->itemName);
            lblGeneric->setText(profile->generic);
            lblGLCode->setText(profile->glCode);
        }
        LoadGraph();
        LoadGrid();
    });
}

void frmForOrderInfo::LoadGraph() {
    const ConsumptionChart chart =
        loadConsumptionChart(session::SQLConnection(), itemID_, locationID_, dpStart->date(), dpEnd->date());
    if (chart.months.empty()) {
        // Hidden until the next showing, as a chart without months says nothing.
        MSChart->hide();
    } else {
        std::vector<ui::Chart::Point> points;
        for (const database::MonthlyConsumption& month : chart.months)
            points.push_back({month.month, month.consumption.toDouble()});
        MSChart->setSeries(QStringLiteral("Consumption"), std::move(points));
    }
    // The footnote is set only when the query returns a total.
    if (chart.total)
        MSChart->setFootnote(QStringLiteral("Total Consumption: ") + shell::numberText(*chart.total));
}

void frmForOrderInfo::LoadGrid() {
    const auto figures = loadForOrderFigures(session::SQLConnection(), itemID_, locationID_, dpStart->date(), dpEnd->date());
    // Without figures shown_ stays empty from Activate, the rows keep their captions with blank
    // values, and Use hands back 0.
    if (!figures)
        return;
    shown_ = figures;
    setFigure(Packing, QLatin1String(kLabels[Packing]), figureText(figures->packing));
    setFigure(StockOnHand, QLatin1String(kLabels[StockOnHand]), figureText(figures->onHand));
    setFigure(AverageConsumption, QLatin1String(kLabels[AverageConsumption]), figureText(figures->amc));
    // Ceiling and Floor are labelled "(Manual)" when their figures are flagged as manual.
    setFigure(Ceiling, figures->manualCeiling ? QStringLiteral("Ceiling (Manual)") : QStringLiteral("Ceiling"),
              figureText(figures->ceiling));
    setFigure(Floor, figures->manualFloor ? QStringLiteral("Floor (Manual)") : QStringLiteral("Floor"),
              figureText(figures->floor));
    setFigure(InTransit, QLatin1String(kLabels[InTransit]), figureText(figures->inTransit));
    setFigure(Need, QLatin1String(kLabels[Need]), figureText(figures->need));
    // Whole units, as every For Order list shows them.
    setFigure(ForOrder, QLatin1String(kLabels[ForOrder]), shell::numberText(figures->forOrder));
}

void frmForOrderInfo::dpStart_Change() {
    handle([this] {
        LoadGraph();
        LoadGrid();
    });
}

void frmForOrderInfo::cmdUse_Click() {
    // The figures behind the grid, not its texts; none shown hands back 0.
    quantityForOrder_ = shown_ ? shown_->forOrder : inv::Decimal();
    startDate_ = dpStart->date();
    endDate_ = dpEnd->date();
    amc_ = shown_ ? shown_->amc : inv::Decimal();
    // Marks that this showing ended with Use.
    theresEntry_ = true;
    accept();
}

void frmForOrderInfo::setFigure(FigureRow row, const QString& label, const QString& value) {
    // Both cells are replaced on each call; the table takes ownership of the new items.
    auto* caption = new QTableWidgetItem(label);
    auto* figure = new QTableWidgetItem(value);
    figure->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    flexMSH->setItem(row, 0, caption);
    flexMSH->setItem(row, 1, figure);
}

}  // namespace requisitions
