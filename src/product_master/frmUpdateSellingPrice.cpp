/*
 * Computes proposed selling prices, shows them for row-by-row marking, and writes the marked rows
 * in one batch. The first showEvent after construction or after a close runs opening, which fills
 * the location box and calls computeAndLoad. That runs the stored procedure under an animation
 * window, then loads the review into SellingPriceReviewModel through showList. Marks change only
 * through model_->changeMarks: from double-clicks, from the Y/N/D keys caught by eventFilter, and
 * from the Exclude and Include buttons. update writes the marked rows and offers a proof list,
 * while print opens the price-increase report for locationID_.
 */
#include "product_master/frmUpdateSellingPrice.h"

#include "platform/core/Error.h"
#include "platform/report/ReportsFolder.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "product_master/SellingPriceReviewModel.h"
#include "product_master/SellingPriceUpdate.h"
#include "session/Session.h"
#include "shell/picklists/DataCombo.h"
#include "shell/picklists/LocationLookup.h"
#include "shell/picklists/PickLists.h"
#include "shell/register/RegisterLegend.h"
#include "shell/report_output/PriceIncreaseProofList.h"
#include "shell/report_output/ReportOutput.h"
#include "shell/windows/AnimationPlayer.h"
#include "shell/windows/frmAnimate.h"

#include <QCoreApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace product_master {

namespace {

// Rows (counted from 1) that the list shows before it scrolls with the marking keys.
constexpr int kRowsShown = 17;

// Bold label in the given colour for the font-colour half of the legend; the colour goes into the
// style sheet as its #rrggbb name.
QLabel* fontLegend(QWidget* parent, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(colour.name()));
    return label;
}

}  // namespace

frmUpdateSellingPrice::frmUpdateSellingPrice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmUpdateSellingPrice"));
    setWindowTitle(QStringLiteral("Batch Update of Patient Selling Price"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Location:"), this));
    cboLocation = new shell::DataCombo(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(ui::twipsToPixels(3500));
    top->addWidget(cboLocation);
    top->addStretch();
    layout->addLayout(top);

    lblOutPatient = new QLabel(this);
    lblOutPatient->setObjectName(QStringLiteral("lblOutPatient"));
    layout->addWidget(lblOutPatient);

    model_ = new SellingPriceReviewModel(this);
    grdItems = new QTableView(this);
    grdItems->setObjectName(QStringLiteral("grdItems"));
    grdItems->setModel(model_);
    grdItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItems->verticalHeader()->hide();
    // Rows are a little taller than one line of the table's font.
    grdItems->verticalHeader()->setDefaultSectionSize(grdItems->fontMetrics().height() + 6);
    // A zero design width hides the column; every other width is converted from twips to pixels.
    for (int column = 0; column < SellingPriceReviewModel::kColumns; ++column) {
        const int width = SellingPriceReviewModel::kWidths[column];
        grdItems->setColumnWidth(column, ui::twipsToPixels(width));
        grdItems->setColumnHidden(column, width == 0);
    }
    ui::keepColumnsReadable(*grdItems);
    grdItems->setMinimumSize(ui::twipsToPixels(15000), ui::twipsToPixels(5000));
    // The filter lets eventFilter take Y, N and D before the table handles the key itself.
    grdItems->installEventFilter(this);
    layout->addWidget(grdItems, 1);

    auto* guideline = new QLabel(QStringLiteral("GuideLine: Use Arrow Keys to Scroll Up/Down. Press 'Y' to update /  "
                                                "'N' to ignore / 'D' to delete"),
                                 this);
    layout->addWidget(guideline);

    auto* bottom = new QHBoxLayout;
    auto* legend = new QGroupBox(QStringLiteral("LEGEND"), this);
    legend->setObjectName(QStringLiteral("fraLegend"));
    auto* legendGrid = new QGridLayout(legend);
    legendGrid->addWidget(shell::legendEntry(legend, QColor(255, 192, 192),
                                             QStringLiteral("Excluded in Price Update and  No Mark-up Rate")),
                          0, 0);
    legendGrid->addWidget(shell::legendEntry(legend, QColor(192, 255, 192), QStringLiteral("Excluded in Price Update")),
                          1, 0);
    legendGrid->addWidget(shell::legendEntry(legend, QColor(192, 192, 255), QStringLiteral("No Mark-up Rate")), 2, 0);
    legendGrid->addWidget(new QLabel(QStringLiteral("FONT COLOR:"), legend), 0, 1);
    legendGrid->addWidget(fontLegend(legend, QStringLiteral("ITEM WITH VAT"), QColor(0, 0, 255)), 1, 1);
    legendGrid->addWidget(fontLegend(legend, QStringLiteral("SUPPLY FORMULA"), QColor(192, 0, 192)), 2, 1);
    bottom->addWidget(legend);
    bottom->addStretch();

    auto* buttons = new QGridLayout;
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdExclude = button("cmdExclude", QStringLiteral("&Exclude Location"));
    cmdInclude = button("cmdInclude", QStringLiteral("&Include Location"));
    cmdPrint = button("cmdPrint", QStringLiteral("&Print"));
    cmdUpdate = button("cmdUpdate", QStringLiteral("&Update"));
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));
    buttons->addWidget(cmdExclude, 0, 0);
    buttons->addWidget(cmdInclude, 1, 0);
    buttons->addWidget(cmdPrint, 0, 1);
    buttons->addWidget(cmdUpdate, 1, 1);
    buttons->addWidget(cmdCancel, 2, 1);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    connect(cboLocation, &shell::DataCombo::changed, this, &frmUpdateSellingPrice::locationChanged);
    // A double-click toggles the mark of the clicked row; the validity check guards against an
    // index outside the rows.
    connect(grdItems, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            model_->changeMarks([&](SellingPriceReview& review) { review.toggle(index.row()); });
    });
    // Exclude and Include pass the box's tag, which is the ID set by locationChanged and empty
    // when the name was not found, together with N or Y.
    connect(cmdExclude, &QPushButton::clicked, this, [this] {
        model_->changeMarks([&](SellingPriceReview& review) { review.markLocation(cboLocation->tag(), QStringLiteral("N")); });
    });
    connect(cmdInclude, &QPushButton::clicked, this, [this] {
        model_->changeMarks([&](SellingPriceReview& review) { review.markLocation(cboLocation->tag(), QStringLiteral("Y")); });
    });
    connect(cmdPrint, &QPushButton::clicked, this, &frmUpdateSellingPrice::print);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUpdateSellingPrice::update);
    // Cancel only closes; closeEvent then clears loaded_, so the next showing computes the
    // proposals again.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

// The comparison is case-sensitive, so "out" or an empty value gives in-patient prices.
database::PatientType frmUpdateSellingPrice::patientType() const {
    return updateInOut_ == QLatin1String("OUT") ? database::PatientType::Out : database::PatientType::In;
}

// Later show events skip opening until closeEvent clears loaded_.
void frmUpdateSellingPrice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        opening();
    }
}

void frmUpdateSellingPrice::closeEvent(QCloseEvent* event) {
    loaded_ = false;
    QWidget::closeEvent(event);
}

// The box is filled before locationChanged runs, so the tag and locationID_ match its first text;
// the title follows UpdateInOut, which therefore has to be set before the window is shown.
void frmUpdateSellingPrice::opening() {
    shell::LoadLocation(*cboLocation, true, true);
    locationChanged();
    const bool out = patientType() == database::PatientType::Out;
    setWindowTitle(out ? QStringLiteral("Update Selling Price - Out Patient")
                       : QStringLiteral("Update Selling Price - In Patient"));
    lblOutPatient->setText(QStringLiteral("List of Items Subject for Price Increase:"));
    computeAndLoad();
}

void frmUpdateSellingPrice::computeAndLoad() {
    // The busy cursor lasts for the whole method, including the final showList.
    const ui::BusyCursor busy;
    SellingPriceReview review;
    // An inv::Error from either the computation or the load is shown as a message, and review
    // stays default-constructed before it goes to showList.
    try {
        const auto& site = session::current();
        const database::SellingPriceBasis basis{inv::Decimal::fromDouble(site.gVAT), site.gIsListCost};
        {
            shell::frmAnimate animation;
            try {
                animation.load();
            } catch (const inv::Error&) {
                // Without its animation file the window still tells the user to wait.
            }
            animation.show();
            animation.Animation1->play();
            // The animation plays between the steps; what the user types waits until the end.
            database::sp_Inv_ComputeSellingPrice(session::SQLConnection(), basis, [] {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            animation.Animation1->stop();
        }
        // The review reads the proposals for the current patient type with the VAT percent the
        // computation used.
        review = SellingPriceReview(
            database::loadSellingPriceReview(session::SQLConnection(), patientType(), basis.vatPercent));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
    showList(std::move(review));
}

void frmUpdateSellingPrice::showList(SellingPriceReview review) {
    // Rows are checked before the review is moved into the model.
    const bool rows = !review.isEmpty();
    model_->setReview(std::move(review));
    for (QWidget* control : {static_cast<QWidget*>(grdItems), static_cast<QWidget*>(cmdUpdate),
                             static_cast<QWidget*>(cmdPrint)})
        control->setEnabled(rows);
    if (!rows)
        return;
    // The bold rows (VAT, supply formula) need more room than the design widths give.
    for (int column = 0; column < SellingPriceReviewModel::kColumns; ++column)
        if (const int width = SellingPriceReviewModel::kWidths[column]; width > 0) {
            // Each visible column is fitted to its contents but never made narrower than its
            // design width; zero-width, hidden columns are left alone.
            grdItems->resizeColumnToContents(column);
            grdItems->setColumnWidth(column, std::max(ui::twipsToPixels(width), grdItems->columnWidth(column)));
        }
    // The first row becomes current, so the marking keys work without a click.
    grdItems->setCurrentIndex(model_->index(0, 0));
}

void frmUpdateSellingPrice::locationChanged() {
    QString id;
    bool warehouseOrDispensing = false;
    // An unknown name clears the ID, so the tag and locationID_ become empty.
    if (!shell::GetLocationByName(cboLocation->text().trimmed(), id, warehouseOrDispensing, true))
        id.clear();
    cboLocation->setTag(id);
    locationID_ = id;
}

// Only single-character key text counts, compared upper-cased, so y, n and d work too; returning
// true keeps the table from also using the key for its keyboard search.
bool frmUpdateSellingPrice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdItems && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && QStringLiteral("YND").contains(typed.at(0).toUpper())) {
            markByKey(typed.at(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With no current row nothing is marked; after marking, the cursor moves one row down in the same
// column unless the marked row was the last.
void frmUpdateSellingPrice::markByKey(QChar key) {
    const int row = grdItems->currentIndex().row();
    if (row < 0)
        return;
    model_->changeMarks([&](SellingPriceReview& review) { review.markByKey(row, key); });
    if (row + 1 >= model_->rowCount())
        return;
    const int next = row + 1;
    grdItems->setCurrentIndex(model_->index(next, grdItems->currentIndex().column()));
    // Grid rows count from 1: with row 20 current the top row is 3.
    const int gridRow = next + 1;
    // Up to kRowsShown the scroll bar is left alone; beyond it, next = 19 gives gridRow 20 and a
    // scroll value of 20 - 17 - 1 = 2.
    if (gridRow > kRowsShown)
        grdItems->verticalScrollBar()->setValue(gridRow - kRowsShown - 1);
}

void frmUpdateSellingPrice::update() {
    // Nothing is written unless the user answers Yes.
    if (ui::showMessage(QStringLiteral("Are  you sure you want to update selling price now?"), ui::Icon::Warning,
                        ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    int written = 0;
    {
        const ui::BusyCursor busy;
        try {
            const auto& site = session::current();
            // The marked rows are written with the current VAT, the list-cost setting and the
            // signed-on employee's code; written holds the count that applySellingPriceMarks
            // returns.
            written = applySellingPriceMarks(session::SQLConnection(), patientType(),
                                             {inv::Decimal::fromDouble(site.gVAT), site.gIsListCost},
                                             model_->review().markedRows(),
                                             session::current().gCurrentUser->EmployeeCode());
        } catch (const inv::Error& e) {
            ui::showMessage(QStringLiteral("The selling prices were not updated; prices and marks are as they "
                                           "were.\n\n") +
                                e.description(),
                            ui::Icon::Critical, ui::Buttons::Ok);
            // After a failure the window stays open with its marks, so the user can try again.
            return;
        }
    }
    // When nothing was written the window stays open and no proof list is offered.
    if (written == 0) {
        ui::showMessage(QStringLiteral("No item to update..."), ui::Icon::None, ui::Buttons::Ok);
        return;
    }
    if (ui::askYesNo(QStringLiteral("Price update completed. Do you want to print prooflist?"))) {
        // Today's date, as month/day/year text, is passed as both dates of the proof list.
        const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        try {
            // The proof list covers the location in the box and the patient type, given as O or I.
            shell::PrintPriceIncreaseProofList(cboLocation->tag(),
                                               patientType() == database::PatientType::Out ? QStringLiteral("O")
                                                                                           : QStringLiteral("I"),
                                               today, today);
        } catch (const inv::Error& e) {
            ui::showMessage(e.description());
        }
    }
    // The window closes after any successful write, whether or not the proof list printed.
    close();
}

void frmUpdateSellingPrice::print() {
    const ui::BusyCursor busy;
    // In-patient and out-patient prices have separate report files; the trimmed location ID is the
    // report's only parameter.
    const QString file = patientType() == database::PatientType::Out ? QStringLiteral("rptPriceIncrease.rpt")
                                                                     : QStringLiteral("rptPriceIncreaseIN.rpt");
    try {
        shell::OpenReport(report::reportPath(file), {locationID_.trimmed()});
        shell::ShowReport(false, QStringLiteral("Selling Price Update"));
    } catch (const inv::Error& e) {
        ui::showMessage(e.description());
    }
}

}  // namespace product_master
