/*
 * Builds the stock card summary dialog and moves figures through it. The constructor lays out
 * eight quantity and cost box pairs and three sales boxes by kRows. showEvent titles the dialog
 * with the request's period and calls fill, which reads the totals for the request and writes them
 * into the boxes. print reads the boxes' text back, with the heading figures, into the summary
 * report. The request and heading figures must be set before showing, since showEvent reads
 * request_ at once.
 */
#include "reports/stock_card/frmStockCardSummary.h"

#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/MessageBox.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/NumberText.h"
#include "shell/report_output/ReportOutput.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// The rows top to bottom: caption and box index (the index, not the screen order, places a
// figure in the report); the sales rows also have a sales box.
struct SummaryRow {
    const char* caption;
    int box;
    int salesBox;  // -1: none
};
// The box index follows fill's byBox order, so Adjustments sits fifth on screen but fills box 7.
// Sales boxes 0 to 2 go with boxes 4 to 6, the inpatient charge, outpatient charge and outpatient
// cash rows.
constexpr SummaryRow kRows[] = {
    {"Transfer Out", 0, -1},     {"Transfer In", 1, -1},         {"Received from Supplier", 2, -1},
    {"Returned to Supplier", 3, -1}, {"Adjustments", 7, -1},     {"Inpatient Charge", 4, 0},
    {"Outpatient - Charge", 5, 1},   {"Outpatient - Cash", 6, 2},
};

// Four decimals with thousands separators by the pattern, so a cost of 1234.5 shows as 1,234.5000.
QString money(const inv::Decimal& value) { return shell::formatNumber(value, u"#,##0.0000"); }

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

frmStockCardSummary::frmStockCardSummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStockCardSummary"));
    setWindowTitle(QStringLiteral("Stock Card Summary"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblTitle->setAlignment(Qt::AlignCenter);
    // The index suffix set after newBox gives each of the eight boxes its own object name,
    // txtQuantity_0 to txtQuantity_7, instead of one shared name.
    for (int i = 0; i < 8; ++i) {
        txtQuantity[i] = shell::newBox(this, "txtQuantity", 0, true);
        txtQuantity[i]->setObjectName(QStringLiteral("txtQuantity_%1").arg(i));
        txtCost[i] = shell::newBox(this, "txtCost", 0, true);
        txtCost[i]->setObjectName(QStringLiteral("txtCost_%1").arg(i));
    }
    for (int i = 0; i < 3; ++i) {
        txtSales[i] = shell::newBox(this, "txtSales", 0, true);
        txtSales[i]->setObjectName(QStringLiteral("txtSales_%1").arg(i));
    }
    auto* grid = new QGridLayout;
    grid->addWidget(heading(QStringLiteral("S U M M A R Y"), this), 0, 0);
    grid->addWidget(heading(QStringLiteral("QUANTITY"), this), 0, 1);
    grid->addWidget(heading(QStringLiteral("TOTAL COST"), this), 0, 2);
    grid->addWidget(heading(QStringLiteral("TOTAL SALES"), this), 0, 3);
    int line = 1;
    // Rows are placed in kRows order, not box order. Only rows with a sales box fill the fourth
    // column, so that column stays blank beside the first five rows.
    for (const SummaryRow& row : kRows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption), this), line, 0);
        grid->addWidget(txtQuantity[row.box], line, 1);
        grid->addWidget(txtCost[row.box], line, 2);
        if (row.salesBox >= 0)
            grid->addWidget(txtSales[row.salesBox], line, 3);
        ++line;
    }
    for (QLineEdit* box : txtQuantity)
        box->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : txtCost)
        box->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : txtSales)
        box->setAlignment(Qt::AlignRight);
    cmdPrint = shell::newButton(this, QStringLiteral("&Print"), "cmdPrint");
    cmdClose = shell::newButton(this, QStringLiteral("&Close"), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Escape rejects the dialog: it closes without printing.
    connect(cmdPrint, &QPushButton::clicked, this, &frmStockCardSummary::print);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 360);
}

void frmStockCardSummary::setItemFigures(const QString& onHand, const QString& packing, const QString& averageCost,
                                         const QString& listCost) {
    heading_.stockOnHand = onHand;
    heading_.packing = packing;
    heading_.averageCost = averageCost;
    heading_.listCost = listCost;
}

void frmStockCardSummary::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The title is set at every showing, so a reused dialog titles the request it was last given.
    const QString format = QStringLiteral("MM/dd/yyyy");
    lblTitle->setText(request_.start.toString(format) + QStringLiteral(" to ") + request_.end.toString(format));
    fill();
}

// Runs at each showing, so the figures are read afresh. When nothing is found the boxes keep what
// they held, which is empty on a new dialog. A database error is shown as a message and does not
// leave showEvent as an exception.
void frmStockCardSummary::fill() {
    const ui::BusyCursor busy;
    try {
        const StockCardTotals totals = readStockCardTotals(session::SQLConnection(), request_);
        if (!totals.found)
            return;
        // The totals are listed in box-index order, the order kRows relies on. Entries 4 to 6 are
        // the three sales kinds, which is why the sales loop reads byBox[4 + box].
        const StockCardTotals::Figures* byBox[] = {&totals.transferOut,          &totals.transferIn,
                                                   &totals.receivedFromSupplier, &totals.returnedToSupplier,
                                                   &totals.inpatientCharge,      &totals.outpatientCharge,
                                                   &totals.outpatientCash,       &totals.adjustments};
        for (int box = 0; box < 8; ++box) {
            txtQuantity[box]->setText(shell::numberText(byBox[box]->quantity));
            txtCost[box]->setText(money(byBox[box]->cost));
        }
        // Sales box 0 takes the inpatient charge (byBox[4]), box 1 the outpatient charge, box 2
        // the outpatient cash.
        for (int box = 0; box < 3; ++box)
            txtSales[box]->setText(money(byBox[4 + box]->sales));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

void frmStockCardSummary::print() {
    // Copied, so the product code and period added here leave the stored heading_ unchanged
    // between prints.
    SummaryHeading heading = heading_;
    heading.productCode = request_.itemID;
    heading.reportPeriod = summaryReportPeriod(request_);
    SummaryBoxes boxes;
    // Reads the text as displayed, so the report carries the same formatted figures as the dialog,
    // including blanks when fill found nothing.
    for (int i = 0; i < 8; ++i) {
        boxes.quantity[i] = txtQuantity[i]->text();
        boxes.cost[i] = txtCost[i]->text();
    }
    for (int i = 0; i < 3; ++i)
        boxes.sales[i] = txtSales[i]->text();
    // The busy cursor lasts only while the report opens and shows. A failure shows its message and
    // leaves the dialog open; only success reaches accept, which closes it.
    try {
        const ui::BusyCursor busy;
        shell::OpenReport(report::reportPath(QStringLiteral("StockCardSummary.rpt")),
                          summaryReportValues(heading, boxes));
        shell::ShowReport(false, QStringLiteral("Stock Card Summary"));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
        return;
    }
    accept();
}

}  // namespace reports
