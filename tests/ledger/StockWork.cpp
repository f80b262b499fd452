/*
 * Builds a small hospital fixture and performs numbered pieces of randomised stock work against
 * it. The work is postings of receipts, returns and transfers, ward counts and credit memos, and
 * balance recomputes. Each piece is named by role, worker and index, which seed its Dice, so the
 * same triple always replays the same documents, moments and quantities. reference turns the
 * triple into a document reference such as P3-7, and workOf parses a posting or count reference
 * back. buildHospital must run first, because the work draws only on the items and locations it
 * creates.
 */
#include "StockWork.h"

#include "database/ledger/OpeningCounts.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "receiving/ReceivingPosting.h"
#include "stock_movements/AdjustmentSave.h"
#include "stock_movements/BalanceRun.h"
#include "stock_movements/TransferPosting.h"
#include "support/Builders.h"

#include <QRegularExpression>
#include <algorithm>
#include <random>
#include <vector>

namespace ledger_work {

namespace {

// roleName and roleNamed both read this table, and the first letter of each name starts a
// reference.
const std::pair<Role, const char*> kRoleNames[] = {
    {Role::Postings, "postings"}, {Role::Counts, "counts"}, {Role::Recompute, "recompute"}};

const QStringList kItems = {"A", "B", "C", "D", "E", "F"};
// Must hold exactly two codes, because transfer picks the other warehouse as 1 minus the source's
// index.
const QStringList kWarehouses = {"19", "20"};
const QStringList kWards = {"21", "22"};

// The work's moments fall in three days after the opening counts.
const QDateTime kOpening(QDate(2024, 2, 28), QTime(8, 0));
// moment() adds up to three days less one second to this, so every generated transaction falls
// after the opening counts.
const QDateTime kFirstDay(QDate(2024, 3, 1), QTime(8, 0));

// The dice of one piece of work, thrown the same way every time for the same piece.
class Dice {
public:
    Dice(Role role, int worker, int index) {
        // seed_seq mixes the three numbers, so the engine's stream depends only on the piece of
        // work and not on the order in which pieces run.
        std::seed_seq seed{int(role), worker, index};
        engine_.seed(seed);
    }
    // Inclusive at both ends: upTo(9) yields one of ten values, so upTo(9) < 6 is a six-in-ten
    // chance.
    int upTo(int last) { return std::uniform_int_distribution<int>(0, last)(engine_); }
    int between(int first, int last) { return first + upTo(last - first); }
    // Requires a non-empty list.
    const QString& of(const QStringList& list) { return list[upTo(int(list.size()) - 1)]; }
    QDateTime moment() { return kFirstDay.addSecs(upTo(3 * 24 * 3600 - 1)); }
    // `count` different items, in no particular order.
    QStringList items(int count) {
        QStringList items = kItems;
        // The shuffle uses the same engine, so the chosen items depend on every earlier throw of
        // this Dice. A count above six returns all six items.
        std::shuffle(items.begin(), items.end(), engine_);
        return items.mid(0, count);
    }

private:
    std::mt19937 engine_;
};

// Distinct per worker and index while the index stays below 9999: worker 3 with index 7 gives
// 30008.
int recordNumber(int worker, int index) { return worker * 10000 + index + 1; }

// Any outcome other than Posted becomes an inv::Error naming the document and the numeric result.
void expectPosted(const database::PostingOutcome& outcome, const QString& document) {
    if (outcome.result != database::PostingResult::Posted)
        throw inv::Error(QStringLiteral("%1 was not posted (outcome %2).").arg(document).arg(int(outcome.result)));
}

// A receiving report ("PU") or return ("RS") of one to three items at a warehouse.
void receiveOrReturn(db::Connection& connection, Dice& dice, bool receipt, int record, const QString& reference) {
    const QString location = dice.of(kWarehouses);
    {
        // Header and lines are committed first, because posting is given only the record number
        // and must find the committed rows.
        db::Transaction transaction(connection);
        test_support::addReceivingHeader(connection, {.recordNumber = record,
                                                      .summaryCode = receipt ? "PU" : "RS",
                                                      .rrNumber = receipt ? "New" : "",
                                                      .transNum = reference,
                                                      .locationID = location,
                                                      .transDate = dice.moment()});
        int line = 0;
        // Receipts take one to three items of 1 to 20 units, and returns one or two items of 1 to
        // 5 units. Net costs run from 5.00 to 25.00, and about one receipt line in ten is flagged
        // isADS.
        for (const QString& item : dice.items(dice.between(1, receipt ? 3 : 2)))
            test_support::addReceivingLine(connection, {.recordNumber = record,
                                                        .lineNumber = ++line,
                                                        .itemID = item,
                                                        .quantity = double(receipt ? dice.between(1, 20)
                                                                                   : dice.between(1, 5)),
                                                        .netCost = dice.between(500, 2500) / 100.0,
                                                        .isADS = receipt && dice.upTo(9) == 0 ? 1 : 0});
        transaction.commit();
    }
    expectPosted(receiving::postReceivingDocument(connection, {.recordNumber = record, .userID = reference}),
                 reference);
}

// A transfer of one to three items from one warehouse to the other.
void transfer(db::Connection& connection, Dice& dice, int record, const QString& reference) {
    const QString source = dice.of(kWarehouses);
    // With two warehouses, 1 minus the source's index is the other one, so a transfer never
    // targets its own source.
    const QString target = kWarehouses[1 - kWarehouses.indexOf(source)];
    {
        db::Transaction transaction(connection);
        test_support::addWithdrawalHeader(connection, {.recordNumber = record,
                                                       .locationID = source,
                                                       .targetLocationID = target,
                                                       .transDate = dice.moment(),
                                                       .transNum = reference});
        int line = 0;
        for (const QString& item : dice.items(dice.between(1, 3)))
            test_support::addWithdrawalLine(connection, {.recordNumber = record,
                                                         .lineNumber = ++line,
                                                         .itemID = item,
                                                         .quantity = double(dice.between(1, 8))});
        transaction.commit();
    }
    expectPosted(stock_movements::postTransfer(connection, {.recordNumber = record, .userID = reference}), reference);
}

// A physical count or a credit memo of an item at a ward.
void countOrMemo(db::Connection& connection, Dice& dice, const QString& reference) {
    stock_movements::Adjustment adjustment;
    // Six in ten are physical counts of 0 to 30 whole units; the rest are credit memos whose
    // quantity comes from Decimal::fromUnits.
    const bool count = dice.upTo(9) < 6;
    adjustment.kind = count ? stock_movements::AdjustmentKind::PhysicalCount
                            : stock_movements::AdjustmentKind::CreditMemo;
    adjustment.locationID = dice.of(kWards);
    adjustment.itemID = dice.of(kItems);
    adjustment.documentNumber = reference;
    adjustment.transDate = dice.moment();
    adjustment.quantity = count ? inv::Decimal(dice.between(0, 30)) : inv::Decimal::fromUnits(dice.between(5, 50), 1);
    // Half of the adjustments carry an expiry on the first day of a month; the rest carry a null
    // QDate.
    adjustment.expiry = dice.upTo(1) ? QDate(2026, 1 + dice.upTo(11), 1) : QDate();
    adjustment.userID = reference;
    stock_movements::saveAdjustment(connection, adjustment);
}

void recompute(db::Connection& connection, int index) {
    // Odd indexes rebuild running balances and even ones on-hand figures, two items per block,
    // with a progress callback that returns true on every call.
    stock_movements::BalanceRun run(connection,
                                    index % 2 ? stock_movements::BalanceRun::Work::RunningBalances
                                              : stock_movements::BalanceRun::Work::OnHand,
                                    std::nullopt);
    run.setBlockItems(2);
    run.run([](const stock_movements::BalanceRun::Progress&) { return true; });
}

}  // namespace

// Every item starts with 40 on hand at an average cost of 10 at each of the four locations. The
// opening counts are then written at kOpening, and the ADMIN rights are added, inside the same
// transaction.
void buildHospital(db::Connection& connection) {
    db::Transaction transaction(connection);
    test_support::addSupplier(connection);
    for (const QString& location : kWarehouses + kWards)
        test_support::addLocation(connection, {.locationID = location, .location = "LOCATION " + location});
    for (const QString& item : kItems) {
        test_support::addItem(connection, {.itemID = item, .itemName = "ITEM " + item, .averageCost = 10});
        for (const QString& location : kWarehouses + kWards)
            test_support::addInvent(connection,
                                    {.locationID = location, .itemID = item, .onHand = 40, .averageCost = 10});
    }
    database::ledger::writeOpeningCounts(connection, kOpening, QStringLiteral("ADMIN"));
    test_support::addRights(connection, QStringLiteral("ADMIN"), {QStringLiteral("*")});
    transaction.commit();
}

QString roleName(Role role) {
    for (const auto& [named, name] : kRoleNames)
        if (named == role)
            return QString::fromLatin1(name);
    // A role missing from the table gives an empty name.
    return {};
}

std::optional<Role> roleNamed(const QString& name) {
    for (const auto& [role, named] : kRoleNames)
        if (name == QLatin1String(named))
            return role;
    return std::nullopt;
}

QString reference(Role role, int worker, int index) {
    // Postings for worker 3 at index 7 give "P3-7"; references for Recompute start with R.
    return QStringLiteral("%1%2-%3").arg(roleName(role).left(1).toUpper()).arg(worker).arg(index);
}

std::optional<WorkItem> workOf(const QString& reference) {
    // Only P and C are accepted, so recompute references and any text with extra characters give
    // nullopt.
    static const QRegularExpression form(QStringLiteral("^([PC])(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch match = form.match(reference);
    if (!match.hasMatch())
        return std::nullopt;
    return WorkItem{match.captured(1) == QLatin1String("P") ? Role::Postings : Role::Counts,
                    match.captured(2).toInt(), match.captured(3).toInt()};
}

void perform(db::Connection& connection, Role role, int worker, int index) {
    Dice dice(role, worker, index);
    const QString ref = reference(role, worker, index);
    switch (role) {
    case Role::Postings: {
        // Drawn from the piece's own seeded dice: 0 to 4 is a receipt, 5 or 6 a return, and 7 to 9
        // a transfer.
        const int kind = dice.upTo(9);
        if (kind < 7)
            receiveOrReturn(connection, dice, kind < 5, recordNumber(worker, index), ref);
        else
            transfer(connection, dice, recordNumber(worker, index), ref);
        break;
    }
    case Role::Counts:
        countOrMemo(connection, dice, ref);
        break;
    case Role::Recompute:
        recompute(connection, index);
        break;
    }
}

}  // namespace ledger_work
