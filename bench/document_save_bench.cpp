// Document saves by 1, 2, 4 and 8 workstations at once: saves per second, and the time of one
// save, at each count. Each workstation is a thread with a connection of its own and documents of
// its own, and an event loop as a workstation's (on SQLite its fold at rest runs there once it has
// saved, untimed): eight sets of open documents (a receiving report, a return, a transfer, a purchase
// order and a requisition each) are saved again and again, each save as its window makes it (the
// document as last saved there, its lines written anew), the sets shared out among the
// workstations. The program's saves, which take their stamps from a sequence, run in turn with
// the same saves in the form stamps were taken before: each save's transaction first takes the
// next value of one counter row for the whole database (tbInvSaveStamp, as it was), held until
// it commits. Every count of either form makes the same saves and must leave the documents
// alike, without a failed save; the runs go in turn (1 2 4 8 workstations, each count the
// program then the counter row, again and again).
// Usage: document_save_bench [POSTGRES_CONNECTION_STRING]   (default: a temporary SQLite file; on
// the server a database of its own, made as its role and dropped at the end; both hold the sample
// hospital)
// Prints for each count and form the best and median saves per second and the min and median of
// a run's median time of one save, their ratios against one workstation of the same form, and the
// program's saves per second against the counter row's. Target on PostgreSQL: eight
// workstations, which share no document, do at least twice the saves per second of one. SQLite
// writes one transaction at a time: its figures are shown, without a target.
#include "BenchDatabase.h"
#include "database/sample/SampleHospital.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"
#include "purchase_orders/PurchaseOrderStore.h"
#include "receiving/ReceivingReport.h"
#include "requisitions/RequisitionStore.h"
#include "stock_movements/ReturnDocument.h"
#include "stock_movements/TransferStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int kSets = 8;
constexpr int kRounds = 10;  // saves of each document in one run
constexpr int kRuns = 5;
constexpr int kCounts[] = {1, 2, 4, 8};
constexpr int kRestMs = 50;  // a workstation's wait for its fold at rest, once it has saved
const QString kUser = QStringLiteral("BENCHSAVE");
const QDateTime kDay(QDate(2026, 1, 5), QTime(9, 0));

// How a save takes its stamp: as the program does, or first the one counter row of before.
enum class Stamp { Program, CounterRow };
const char* nameOf(Stamp form) { return form == Stamp::Program ? "program    " : "counter row"; }

struct Site {
    QString location;
    QString target;
    QString supplier;
    QStringList items;  // two
};

inv::Decimal units(int round) { return inv::Decimal(round + 1); }

// One set of documents, as its windows hold them after their last save.
struct DocumentSet {
    receiving::ReceivingHeader receipt;
    stock_movements::ReturnHeader goingBack;
    stock_movements::TransferDocument transfer;
    purchase_orders::PurchaseOrder order;
    requisitions::Requisition requisition;
};

std::vector<receiving::ReceivingLine> receiptLines(const Site& site, int round) {
    std::vector<receiving::ReceivingLine> lines;
    for (const QString& item : site.items)
        lines.push_back({.itemID = item, .listCost = 10, .packing = 1, .quantity = units(round),
                         .totalCost = units(round) * inv::Decimal(10), .netCost = 10});
    return lines;
}

// Saves each document of the set once, as at the given round, its stamp taken in the given form;
// the time of each save goes into times.
void saveSet(db::Connection& connection, const Site& site, DocumentSet& set, int round, Stamp form,
             std::vector<double>& times) {
    const auto timed = [&](auto&& save) {
        QElapsedTimer timer;
        timer.start();
        if (form == Stamp::Program) {
            save();
        } else {
            db::Transaction transaction(connection);
            db::nextCounter(connection, QStringLiteral("tbInvSaveStamp"), QStringLiteral("LastStamp"),
                            QStringLiteral("StampID"), 1);
            save();
            transaction.commit();
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    };
    timed([&] {
        set.receipt.saveStamp = receiving::saveReceivingReport(connection, set.receipt, receiptLines(site, round), kUser)
                                    .saveStamp;
    });
    timed([&] {
        set.goingBack.remarks = QStringLiteral("ROUND %1").arg(round);
        set.goingBack.saveStamp = stock_movements::saveReturn(connection, set.goingBack, {}).saveStamp;
    });
    timed([&] {
        for (stock_movements::TransferLine& line : set.transfer.lines)
            line.quantity = units(round);
        set.transfer.header.saveStamp = stock_movements::saveTransfer(connection, set.transfer, {.employeeCode = kUser})
                                            .saveStamp;
    });
    timed([&] {
        for (purchase_orders::PurchaseOrderLine& line : set.order.lines) {
            line.Quantity = units(round);
            line.TotalCost = units(round) * line.UnitCost;
        }
        set.order.saveStamp = purchase_orders::savePurchaseOrder(connection, set.order, {.employeeCode = kUser})
                                  .saveStamp;
    });
    timed([&] {
        for (requisitions::RequisitionLine& line : set.requisition.lines)
            line.qty = units(round);
        set.requisition.saveStamp =
            requisitions::saveRequisition(connection, set.requisition, kUser, QStringLiteral("Saved RIV : ")).saveStamp;
    });
}

// A new set of open documents, saved as their windows save new ones and read back as they read
// them.
DocumentSet newSet(db::Connection& connection, const Site& site, int index) {
    DocumentSet set;
    const QString name = QStringLiteral("BENCH-%1").arg(index);
    const receiving::SaveOutcome receipt = receiving::saveReceivingReport(
        connection,
        {.locationID = site.location, .transactionType = 1, .supplierID = site.supplier, .documentNumber = name,
         .transDate = kDay},
        receiptLines(site, 0), kUser);
    set.receipt = *receiving::loadReceivingHeader(connection, receipt.recordNumber);

    // Against an invoice of its own, so that no two sets' returns wait for each other.
    const stock_movements::SaveOutcome goingBack = stock_movements::saveReturn(
        connection,
        {.locationID = site.location, .supplierID = site.supplier, .transDate = kDay, .documentNumber = name,
         .invoiceNumber = name},
        {});
    set.goingBack = *stock_movements::loadReturnHeader(connection, goingBack.recordNumber);

    stock_movements::TransferDocument transfer{
        .header = {.locationID = site.location, .targetLocationID = site.target, .transDate = kDay,
                   .documentNumber = name}};
    for (const QString& item : site.items)
        transfer.lines.push_back({.itemID = item, .quantity = 1, .unitCost = inv::Decimal(10)});
    set.transfer = *stock_movements::loadTransfer(
        connection, stock_movements::saveTransfer(connection, transfer, {.employeeCode = kUser}).recordNumber);

    purchase_orders::PurchaseOrder order{
        .header = {.SupplierID = site.supplier, .OrderDate = kDay, .LocationID = site.location}};
    for (const QString& item : site.items)
        order.lines.push_back({.ItemID = item, .Quantity = 1, .Packing = 1, .UnitCost = 10, .TotalCost = 10});
    set.order = *purchase_orders::loadPurchaseOrder(
        connection, purchase_orders::savePurchaseOrder(connection, order, {.employeeCode = kUser}).RecordNumber);

    requisitions::Requisition requisition{.header = {.rivDate = kDay, .locationID = site.location, .purpose = name}};
    for (const QString& item : site.items) {
        requisitions::RequisitionLine line;
        line.itemID = item;
        line.packing = 1;
        line.qty = 1;
        line.unitCost = 10;
        requisition.lines.push_back(line);
    }
    set.requisition = *requisitions::loadRequisition(
        connection,
        requisitions::saveRequisition(connection, requisition, kUser, QStringLiteral("Saved RIV : ")).recordNumber);
    return set;
}

// What the saves left: every document's lines (item and quantity) and the returns' remarks.
void digestOf(db::Connection& connection, const std::vector<DocumentSet>& sets, bench::Digest& digest) {
    for (const DocumentSet& set : sets) {
        digest.addRows(connection.open(
            QStringLiteral("SELECT ItemID, Quantity FROM tbInvRRDetails WHERE RecordNumber = ? ORDER BY LineNumber"),
            {set.receipt.recordNumber}));
        digest.addRows(connection.open(QStringLiteral("SELECT Remarks FROM tbInvRRHeader WHERE RecordNumber = ?"),
                                       {set.goingBack.recordNumber}));
        digest.addRows(connection.open(QStringLiteral("SELECT ItemID, Quantity FROM tbInvWithdrawDetails "
                                                      "WHERE RecordNumber = ? ORDER BY LineNumber"),
                                       {set.transfer.header.recordNumber}));
        digest.addRows(connection.open(QStringLiteral("SELECT ItemID, Quantity, TotalCost FROM tbInvPODetails "
                                                      "WHERE RecordNumber = ? ORDER BY SequenceNumber"),
                                       {set.order.header.RecordNumber}));
        digest.addRows(connection.open(QStringLiteral("SELECT ItemID, Qty FROM tbInvRIVDetails "
                                                      "WHERE RecordNumber = ? ORDER BY SequenceNumber"),
                                       {set.requisition.header.recordNumber}));
    }
}

struct RunFigures {
    double savesPerSecond = 0;
    double medianSaveMs = 0;
};

// One run: `workstations` threads, each opening its connection first, then all saving at once,
// each the sets whose index it is given (index modulo the count), round after round; the run's
// time ends when the last has saved. Each is a workstation's thread, with the event loop on which
// the program does what it does at rest: once it has saved, it rests until its fold is done.
RunFigures run(const db::ConnectionSettings& settings, const Site& site, std::vector<DocumentSet>& sets,
               int workstations, Stamp form, std::atomic<int>& failures, QString& firstFailure) {
    std::latch ready(workstations + 1);
    std::latch saved(workstations + 1);
    std::mutex gathered;
    std::vector<double> times;
    const auto workstation = [&](int index) {
        std::vector<double> own;
        std::unique_ptr<db::Connection> connection;
        try {
            connection = std::make_unique<db::Connection>(settings);
            connection->setSignedOnUser(kUser);
        } catch (const std::exception& e) {
            ++failures;
            const std::lock_guard lock(gathered);
            if (firstFailure.isEmpty())
                firstFailure = QString::fromUtf8(e.what());
        }
        ready.arrive_and_wait();
        for (int round = 0; connection && round < kRounds; ++round)
            for (int s = index; s < kSets; s += workstations) {
                try {
                    saveSet(*connection, site, sets[s], round, form, own);
                } catch (const std::exception& e) {
                    ++failures;
                    const std::lock_guard lock(gathered);
                    if (firstFailure.isEmpty())
                        firstFailure = QString::fromUtf8(e.what());
                }
            }
        saved.count_down();
        while (connection && connection->foldOwed())
            bench::rest(kRestMs);
        const std::lock_guard lock(gathered);
        times.insert(times.end(), own.begin(), own.end());
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int index = 0; index < workstations; ++index) {
        threads.emplace_back(QThread::create(workstation, index));
        threads.back()->start();
    }
    ready.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    saved.arrive_and_wait();
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (const std::unique_ptr<QThread>& thread : threads)
        thread->wait();
    if (times.empty())
        return {};
    return {times.size() / seconds, bench::median(times)};
}

Site siteOf(db::Connection& connection) {
    const db::Recordset locations =
        connection.open(QStringLiteral("SELECT LocationID FROM tbInvLocation ORDER BY LocationID LIMIT 2"));
    const db::Recordset items = connection.open(QStringLiteral(
        "SELECT ItemID FROM tbInvent WHERE LocationID = ? ORDER BY ItemID LIMIT 2"), {locations.valueAt(0, 0)});
    if (locations.recordCount() < 2 || items.recordCount() < 2)
        throw std::runtime_error("the sample hospital has fewer than two locations, or two items at the first");
    return {.location = locations.valueAt(0, 0).toString(),
            .target = locations.valueAt(1, 0).toString(),
            .supplier = connection.scalar(QStringLiteral("SELECT SupplierID FROM tbInvSupplier ORDER BY SupplierID LIMIT 1"))
                            .toString(),
            .items = {items.valueAt(0, 0).toString(), items.valueAt(1, 0).toString()}};
}

}  // namespace

static int measure(int argc, char** argv) {
    inv::readLocalTimeZoneOnce();  // as the programs start
    QCoreApplication application(argc, argv);
    bench::BenchDatabase database(argc, argv, QStringLiteral("document_save"));
    db::Connection& connection = database.connection();
    database::loadSampleHospital(connection);
    connection.execute(QStringLiteral("INSERT INTO tbInvUserSettings (UserID, isPU, isRT, isWD, isPOTransaction, isRIV) "
                                      "VALUES (?, 1, 1, 1, 1, 1)"),
                       {kUser});
    connection.setSignedOnUser(kUser);
    const Site site = siteOf(connection);
    std::vector<DocumentSet> sets;
    for (int index = 0; index < kSets; ++index)
        sets.push_back(newSet(connection, site, index));

    // The counter row every save took its stamp from before, for the saves made in that form.
    connection.execute(QStringLiteral("CREATE TABLE tbInvSaveStamp (StampID INTEGER NOT NULL PRIMARY KEY, "
                                      "LastStamp INTEGER NOT NULL)"));
    connection.execute(QStringLiteral("INSERT INTO tbInvSaveStamp (StampID, LastStamp) VALUES (1, 0)"));

    constexpr Stamp kForms[] = {Stamp::Program, Stamp::CounterRow};
    std::atomic<int> failures = 0;
    QString firstFailure;
    const double loadBefore = bench::load();
    // Each count of each form once, untimed: the documents must be left alike, and differ from
    // how they were made.
    bench::Digest made;
    digestOf(connection, sets, made);
    bench::Digest first;
    QString difference;
    for (const int count : kCounts)
        for (const Stamp form : kForms) {
            run(database.settings(), site, sets, count, form, failures, firstFailure);
            bench::Digest left;
            digestOf(connection, sets, left);
            if (count == 1 && form == Stamp::Program)
                first = left;
            else if (!(left == first) && difference.isEmpty())
                difference = QStringLiteral("%1 workstations (%2) left %3 against one's %4")
                                 .arg(count)
                                 .arg(QString::fromLatin1(nameOf(form)).trimmed(), left.text(), first.text());
        }
    if (first == made)
        difference = QStringLiteral("the saves left the documents as they were made");
    std::map<std::pair<int, Stamp>, std::vector<double>> perSecond, saveMs;
    if (difference.isEmpty() && failures == 0)
        for (int round = 0; round < kRuns; ++round)
            for (const int count : kCounts)
                for (const Stamp form : kForms) {
                    const RunFigures figures = run(database.settings(), site, sets, count, form, failures, firstFailure);
                    perSecond[{count, form}].push_back(figures.savesPerSecond);
                    saveMs[{count, form}].push_back(figures.medianSaveMs);
                }
    const double loadAfter = bench::load();
    if (!difference.isEmpty() || failures > 0) {
        std::printf("document_saves  %s  NO RATIO:%s%s  load %.1f-%.1f\n", database.backendName(),
                    difference.isEmpty() ? "" : qPrintable(QStringLiteral(" the counts differ: ") + difference + ';'),
                    failures == 0 ? ""
                                  : qPrintable(QStringLiteral(" %1 saves failed, the first: %2;")
                                                   .arg(failures.load())
                                                   .arg(firstFailure)),
                    loadBefore, loadAfter);
        return 1;
    }
    const auto best = [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); };
    bool within = true;
    for (const int count : kCounts)
        for (const Stamp form : kForms) {
            const std::vector<double>& rates = perSecond[{count, form}];
            const std::vector<double>& oneRates = perSecond[{1, form}];
            const std::vector<double>& programRates = perSecond[{count, Stamp::Program}];
            const bench::Figures save = bench::figuresOf(saveMs[{count, form}]);
            const bench::Figures one = bench::figuresOf(saveMs[{1, form}]);
            const double bestRatio = best(rates) / best(oneRates);
            const double medianRatio = bench::median(rates) / bench::median(oneRates);
            std::printf("document_saves  %s  %d workstation%s  %s  %.0f/%.0f saves/s (best/median)  against one "
                        "%.2f/%.2f  one save %.2f/%.2f ms (min/median)  against one %.2f/%.2f",
                        database.backendName(), count, count == 1 ? " " : "s", nameOf(form), best(rates),
                        bench::median(rates), bestRatio, medianRatio, save.min, save.median,
                        save.min / one.min, save.median / one.median);
            if (form == Stamp::CounterRow)
                std::printf("  program against it %.2f/%.2f saves/s", best(programRates) / best(rates),
                            bench::median(programRates) / bench::median(rates));
            std::printf("  (%d saves a run)\n", kSets * 5 * kRounds);
            if (count == 8 && form == Stamp::Program && database.postgres())
                within = bestRatio >= 2 && medianRatio >= 2;
        }
    std::printf("document_saves  %s  target: %s  load %.1f-%.1f\n", database.backendName(),
                database.postgres() ? (within ? "8 workstations at least 2x the saves/s of one: met"
                                              : "8 workstations at least 2x the saves/s of one: MISSED")
                                    : "none (one writer at a time)",
                loadBefore, loadAfter);
    return within ? 0 : 1;
}

int main(int argc, char** argv) {
    return bench::guarded("document_save_bench", [&] { return measure(argc, argv); });
}
