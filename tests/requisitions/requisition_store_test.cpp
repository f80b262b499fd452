#include "RequisitionFixture.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Error.h"
#include "requisitions/frmRIVHeader.h"
#include "support/AuditLog.h"
#include "support/RefusedWrites.h"
#include "support/Workstations.h"

#include <set>

namespace {

using namespace requisitions;
using requisitions_test::SampleRequisitionsTest;
using test_support::dec;

class RequisitionStoreTest : public SampleRequisitionsTest {};

// A new requisition takes the next record and R.I.V. numbers; its texts are stored as typed,
// apostrophes and all; the empty line is left out; the audit row names the number. Saved again
// with a line changed, one removed and one added, it keeps its numbers, the kept lines their
// sequence numbers, and the new line a number no line had.
TEST_P(RequisitionStoreTest, SaveNewThenEdit) {
    const SavedRequisition saved = saveRequisition(db(), newRequisition(), "ADMIN", "Save Edited Requisition. RIV# ");
    EXPECT_EQ(saved.recordNumber, 4);
    EXPECT_EQ(saved.rivNumber, "RIV-0004");
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Save Edited Requisition. RIV# RIV-0004");

    std::optional<Requisition> stored = loadRequisition(db(), saved.recordNumber);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->header.rivNumber, "RIV-0004");
    EXPECT_EQ(stored->header.location, "PHARMACY WAREHOUSE");
    EXPECT_EQ(stored->header.purpose, "WARD'S STOCK, 100% NEEDED");
    EXPECT_EQ(stored->header.userID, "ADMIN");
    EXPECT_EQ(stored->header.rivDate, QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
    ASSERT_EQ(stored->lines.size(), 2u);
    const RequisitionLine& first = stored->lines[0];
    EXPECT_EQ(first.itemID, "10001");
    EXPECT_EQ(first.remarks, "DOCTOR'S ORDER");
    EXPECT_EQ(first.unitCost1, dec("2.75"));
    EXPECT_EQ(first.dDate, QDate(2024, 1, 10));
    EXPECT_FALSE(first.uomName.isEmpty());
    EXPECT_EQ(stored->lines[1].qty, dec("0.5"));
    EXPECT_EQ(storedLines(4), QStringList({"1:10001:4", "2:10013:0.5"}));

    Requisition edited = *stored;
    edited.header.purpose = "REVISED";
    edited.lines[1].qty = dec("7");
    edited.lines.erase(edited.lines.begin());
    RequisitionLine added = newRequisition().lines[0];
    added.itemID = "10022";
    edited.lines.push_back(added);
    const SavedRequisition again = saveRequisition(db(), edited, "ADMIN", "Save Edited Requisition. RIV# ");
    EXPECT_EQ(again.recordNumber, 4);
    EXPECT_EQ(again.rivNumber, "RIV-0004");
    EXPECT_EQ(storedLines(4), QStringList({"2:10013:7", "3:10022:4"}));
    EXPECT_EQ(loadRequisition(db(), 4)->header.purpose, "REVISED");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 4);
}

// A save that fails on its way (here: at a line, and at the audit row) leaves the stored
// requisition as it was and takes no number; an edit of a requisition deleted meanwhile is refused.
TEST_P(RequisitionStoreTest, FailedSaveLeavesEverythingAsItWas) {
    const QStringList before = storedLines(3);
    std::optional<Requisition> stored = loadRequisition(db(), 3);
    ASSERT_TRUE(stored);
    stored->header.purpose = "CHANGED";
    stored->lines.pop_back();
    for (const char* table : {"tbInvRIVDetails", "tbInvUserLog"}) {
        SCOPED_TRACE(table);
        const test_support::RefusedWrites refused(db(), table, "INSERT");
        EXPECT_THROW(saveRequisition(db(), *stored, "ADMIN", "Save Edited Requisition. RIV# "), inv::Error);
        EXPECT_THROW(saveRequisition(db(), newRequisition(), "ADMIN", "Save Edited Requisition. RIV# "), inv::Error);
    }
    EXPECT_EQ(storedLines(3), before);
    EXPECT_EQ(loadRequisition(db(), 3)->header.purpose, "BRANDED STOCK FOR THE WARDS");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader"), 3);
    EXPECT_EQ(saveRequisition(db(), newRequisition(), "ADMIN", "").rivNumber, "RIV-0004");

    Requisition gone = *stored;
    gone.header.recordNumber = 99;
    EXPECT_THROW(saveRequisition(db(), gone, "ADMIN", ""), inv::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber = 99"), 0);
}

// A line that an order line names keeps its place, its item and at least what is on order:
// removing it, changing its item or lowering its quantity below the ordered one is refused with a
// message naming the line and the order, and nothing is written; raising its quantity or changing
// its other cells, and anything on the lines no order names, is saved.
TEST_P(RequisitionStoreTest, LinesOnAnOrderStay) {
    const QString description =
        db().scalar("SELECT Description FROM tbInvRIVDetails WHERE RecordNumber = 1 AND SequenceNumber = 2").toString();
    const QString ordered =
        db::field::decimal(db().scalar("SELECT Quantity FROM tbInvPODetails WHERE RIVRecordNumber = 1 "
                                       "AND RIVSequenceNumber = 2"))
            .toString();
    const QString named = QStringLiteral("R.I.V. # RIV-0001 line 2 (%1)").arg(description);
    const struct {
        const char* what;
        void (*change)(Requisition&);
        QString refusal;  // empty: saved
    } cases[] = {
        {"line removed", [](Requisition& r) { r.lines.erase(r.lines.begin() + 1); },
         named + " can not be deleted because it is already on purchase order PO-0003."},
        {"line emptied", [](Requisition& r) { r.lines[1] = RequisitionLine{}; },
         named + " can not be deleted because it is already on purchase order PO-0003."},
        {"item changed", [](Requisition& r) { r.lines[1].itemID = "10022"; },
         "The item of " + named + " can not be changed because it is already on purchase order PO-0003."},
        {"quantity lowered", [](Requisition& r) { r.lines[1].qty = r.lines[1].qty - test_support::dec("1"); },
         "The quantity of " + named + " can not be less than " + ordered +
             ", the quantity already on purchase order PO-0003."},
        {"quantity raised, price and remarks changed",
         [](Requisition& r) {
             r.lines[1].qty = r.lines[1].qty + test_support::dec("5");
             r.lines[1].unitCost = {};
             r.lines[1].remarks = "MORE";
         },
         ""},
        {"a line added", [](Requisition& r) { r.lines.push_back(newRequisition().lines[1]); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = storedLines(1);
        const QStringList audit = test_support::auditTexts(db());
        Requisition edited = *loadRequisition(db(), 1);
        edited.header.purpose = "CHANGED";
        c.change(edited);
        if (c.refusal.isEmpty()) {
            saveRequisition(db(), edited, "ADMIN", "Save Edited Requisition. RIV# ");
            EXPECT_EQ(loadRequisition(db(), 1)->header.purpose, "CHANGED");
            continue;
        }
        try {
            saveRequisition(db(), edited, "ADMIN", "Save Edited Requisition. RIV# ");
            ADD_FAILURE() << "saved";
        } catch (const inv::Error& error) {
            EXPECT_EQ(error.description(), c.refusal);
        }
        EXPECT_EQ(storedLines(1), before);
        EXPECT_EQ(test_support::auditTexts(db()), audit);
        EXPECT_NE(loadRequisition(db(), 1)->header.purpose, "CHANGED");
    }
}

// An order saved on another workstation after the requisition was opened counts at its save.
TEST_P(RequisitionStoreTest, AnOrderSavedMeanwhileCounts) {
    Requisition opened = *loadRequisition(db(), 3);
    opened.lines.erase(opened.lines.begin());
    db().execute("UPDATE tbInvPODetails SET RIVRecordNumber = 3, RIVSequenceNumber = 1 "
                 "WHERE RecordNumber = 4 AND SequenceNumber = 1");
    const QStringList before = storedLines(3);
    EXPECT_THROW(saveRequisition(db(), opened, "ADMIN", ""), inv::Error);
    EXPECT_EQ(storedLines(3), before);
}

// Two workstations saving new requisitions at once never get the same numbers.
TEST_P(RequisitionStoreTest, TwoWorkstationsGetDistinctNumbers) {
    if (GetParam() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "needs a server";
    std::mutex lock;
    std::set<QString> numbers;
    test_support::onTwoWorkstations(database(), 10, [&](db::Connection& connection) {
        test_support::worksAs(connection);
        const SavedRequisition saved = saveRequisition(connection, newRequisition(), "ADMIN", "");
        const std::lock_guard guard(lock);
        numbers.insert(saved.rivNumber);
    });
    EXPECT_EQ(numbers.size(), 20u);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RecordNumber) FROM tbInvRIVHeader"), 23);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber > 3"), 40);
}

// Delete takes a requisition that no order line names, audited; one on an order, partly or in
// full, stays; one gone already is said to be so; a user without the delete right is refused.
TEST_P(RequisitionStoreTest, DeleteOnlyWhatNoOrderNames) {
    db().execute("UPDATE tbInvPODetails SET Quantity = Quantity - 1 WHERE RIVRecordNumber = 1 AND RIVSequenceNumber = 1");
    EXPECT_EQ(deleteRequisition(db(), 1, "ADMIN"), DeleteOutcome::OnOrder);
    EXPECT_EQ(deleteRequisition(db(), 3, "ADMIN"), DeleteOutcome::Deleted);
    EXPECT_EQ(test_support::auditTexts(db()).last(), "Deleted RIV : RIVnumber = RIV-0003");
    EXPECT_EQ(deleteRequisition(db(), 3, "ADMIN"), DeleteOutcome::Missing);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RecordNumber IN (1, 3)"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber = 3"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVDetails WHERE RecordNumber = 1"), 4);

    db().execute("DELETE FROM tbInvUserSettings WHERE UserID = 'ADMIN'");
    test_support::addRights(db(), "ADMIN", {"isRIV"});
    try {
        deleteRequisition(db(), 2, "ADMIN");
        ADD_FAILURE() << "deleted without the right";
    } catch (const inv::Error& error) {
        EXPECT_EQ(error.kind(), inv::ErrorKind::NoRight);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tbInvRIVHeader WHERE RecordNumber = 2"), 1);
}

// The list's state comes from the order lines: none, pending order "A" (green); some line still
// waiting, "B" (orange); every line on order in full, complete (no colour), which "CLEAR Complete"
// leaves out. The total is quantity x unit cost of the lines.
TEST_P(RequisitionStoreTest, ListStatesFollowTheOrderLines) {
    db().execute("UPDATE tbInvPODetails SET RIVRecordNumber = 3, RIVSequenceNumber = 2 "
                 "WHERE RecordNumber = 4 AND SequenceNumber = 1");
    const auto states = [](db::Recordset rows) {
        QStringList shown;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            shown << rows.text("RIV #") + "=" + rows.text("State") + ":" + rows.text("PO #");
        return shown;
    };
    EXPECT_EQ(states(database::sp_Inv_ListRIVHeaderUnProcessed(db(), "ADMIN")),
              QStringList({"RIV-0003=B:PO-0004", "RIV-0002=A:", "RIV-0001=C:PO-0003"}));
    EXPECT_EQ(states(database::sp_Inv_ListRIVHeader(db(), "ADMIN")), QStringList({"RIV-0003=B:PO-0004", "RIV-0002=A:"}));
    EXPECT_TRUE(database::sp_Inv_ListRIVHeader(db(), "NOBODY").isEmpty());

    db::Recordset rows = database::sp_Inv_ListRIVHeader(db(), "ADMIN");
    EXPECT_EQ(rows.decimal("Total Cost"),
              db::field::decimal(db().scalar("SELECT SUM(ROUND(Qty * UnitCost, 2)) FROM tbInvRIVDetails "
                                             "WHERE RecordNumber = 3")));
    EXPECT_EQ(requisitionStateColour("A"), QColor(0, 255, 0));
    EXPECT_EQ(requisitionStateColour("B"), QColor(255, 128, 0));
    EXPECT_FALSE(requisitionStateColour("C").isValid());
}

// PR Query: the location's lines in the period, each with its latest order and whether it is on
// order in full; a search text matches itself, apostrophes and % included.
TEST_P(RequisitionStoreTest, QueryRowsAndSearch) {
    db().execute("UPDATE tbInvPODetails SET Quantity = 1, RIVRecordNumber = 3, RIVSequenceNumber = 1 "
                 "WHERE RecordNumber = 4 AND SequenceNumber = 1");
    db().execute("UPDATE tbInvRIVDetails SET Description = 'MOTHER''S 100% MILK' WHERE RecordNumber = 3 "
                 "AND SequenceNumber = 3");
    const QDate start = db().scalar("SELECT MIN(RIVDate) FROM tbInvRIVHeader").toDateTime().date();
    const QDate end = db().scalar("SELECT MAX(RIVDate) FROM tbInvRIVHeader").toDateTime().date();
    const auto rows = [&](const QString& search) {
        QStringList shown;
        db::Recordset found = database::sp_Inv_PRQuery(db(), "19", start, end, search);
        for (found.moveFirst(); !found.eof(); found.moveNext())
            shown << QStringLiteral("%1/%2:%3:%4").arg(found.valueAt(found.position(), 0).toString(),
                                                        found.valueAt(found.position(), 3).toString(),
                                                        found.valueAt(found.position(), 5).toString(),
                                                        found.valueAt(found.position(), 8).toString());
        return shown;
    };
    const QStringList all = rows("");
    EXPECT_EQ(all.size(), 9);  // RIV-0001's four lines, RIV-0003's five
    EXPECT_EQ(all.mid(0, 4), QStringList({"RIV-0001/10003:PO-0003:COMPLETE", "RIV-0001/10007:PO-0003:COMPLETE",
                                          "RIV-0001/10016:PO-0003:COMPLETE", "RIV-0001/10025:PO-0003:COMPLETE"}));
    EXPECT_EQ(all[4], "RIV-0003/10001:PO-0004:");
    EXPECT_EQ(rows("mother's 100%"), QStringList({"RIV-0003/10022::"}));
    EXPECT_TRUE(rows("100_").isEmpty());
    EXPECT_EQ(rows("generics").size(), 4);  // the justification of RIV-0001
    EXPECT_TRUE(database::sp_Inv_PRQuery(db(), "19", end.addDays(1), end.addDays(9), "").isEmpty());
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionStoreTest);

}  // namespace
