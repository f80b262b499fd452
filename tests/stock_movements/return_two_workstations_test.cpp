#include "ReturnFixture.h"
#include "database/documents/DocumentHeader.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingDocuments.h"
#include "receiving/ReceivingReport.h"
#include "support/Workstations.h"

#include <functional>

using namespace returns_test;
using namespace stock_movements;

namespace {

class ReturnTwoWorkstations : public ReturnTest {};

// Deleted elsewhere and a new document saved there, which takes the freed record number (a
// return, or a receiving report, which shares the numbers): the save of what was read before is
// refused as deleted, makes no new return and leaves the new document alone.
TEST_P(ReturnTwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const struct {
        const char* kind;
        std::function<qint64(db::Connection&)> saveTheirs;
        const char* theirSummaryCode;
    } cases[] = {
        {"return",
         [](db::Connection& c) {
             return saveReturn(c, returnHeader("RET-2"), {returnLine(kAmoxicillin, 1, 12.5, "L-1")}).recordNumber;
         },
         "RS"},
        {"receiving report",
         [](db::Connection& c) {
             return receiving::saveReceivingReport(c, {.locationID = "19", .supplierID = "1", .documentNumber = "RET-2"},
                                                   {}, "ADMIN")
                 .recordNumber;
         },
         "PU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        db().execute("DELETE FROM tbInvRRDetails WHERE RecordNumber IN "
                     "(SELECT RecordNumber FROM tbInvRRHeader WHERE SummaryCode = 'RS')");
        db().execute("DELETE FROM tbInvRRHeader WHERE SummaryCode = 'RS'");
        const SaveOutcome saved = saveReturn(db(), returnHeader("RET-1"), {returnLine(kAmoxicillin, 3, 12.5, "L-1")});
        ASSERT_EQ(saved.result, SaveResult::Saved);
        ReturnHeader mine = *loadReturnHeader(db(), saved.recordNumber);
        {
            auto other = database().openAnother();
            db::Transaction transaction(*other);
            ASSERT_EQ(database::deleteOpenHeader(*other, "tbInvRRHeader", saved.recordNumber),
                      database::DeleteResult::Deleted);
            other->execute("DELETE FROM tbInvRRDetails WHERE RecordNumber = ?", {saved.recordNumber});
            transaction.commit();
            ASSERT_EQ(c.saveTheirs(*other), saved.recordNumber);
        }
        mine.remarks = "MINE";
        EXPECT_EQ(saveReturn(db(), mine, {returnLine(kAmoxicillin, 2, 12.5, "L-1")}).result,
                  SaveResult::NoLongerOnFile);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvRRHeader WHERE Remarks = 'MINE'").toInt(), 0);
        const db::Recordset theirs = db().open(
            "SELECT TransNum, SummaryCode FROM tbInvRRHeader WHERE RecordNumber = ?", {saved.recordNumber});
        EXPECT_EQ((theirs.text("TransNum") + " " + theirs.text("SummaryCode")).toStdString(),
                  std::string("RET-2 ") + c.theirSummaryCode);
    }
}

// Save stamps are unique but, as a sequence gives them, not in the order their saves commit: a
// document's latest stamp may be below its first, and a document first saved after the window
// read another may carry the lower stamp. The window holding the return still tells the same
// return saved elsewhere (refused as saved meanwhile) from another one under its record number
// (refused as deleted).
TEST_P(ReturnTwoWorkstations, SaveStampsNotInTheOrderTheirSavesCommitted) {
    const struct {
        const char* kind;
        const char* storedStamps;  // the return's stamps before the window reads it
        std::function<void(db::Connection&, qint64)> theirs;
        bool savedElsewhere;
    } cases[] = {
        {"saved elsewhere, its first stamp above its latest", "FirstSaveStamp = SaveStamp + 500",
         [](db::Connection& c, qint64 record) {
             ReturnHeader header = *loadReturnHeader(c, record);
             header.remarks = "THEIRS";
             ASSERT_EQ(saveReturn(c, header, {returnLine(kAmoxicillin, 3, 12.5, "L-1")}).result, SaveResult::Saved);
         },
         true},
        {"deleted, its number taken by a return of lower stamps", "SaveStamp = 500, FirstSaveStamp = 500",
         [](db::Connection& c, qint64 record) {
             ASSERT_EQ(receiving::deleteOpenDocument(c, record), database::DeleteResult::Deleted);
             ASSERT_EQ(saveReturn(c, returnHeader("RET-2"), {returnLine(kAmoxicillin, 1, 12.5, "L-1")}).recordNumber,
                       record);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        db().execute("DELETE FROM tbInvRRDetails WHERE RecordNumber IN "
                     "(SELECT RecordNumber FROM tbInvRRHeader WHERE SummaryCode = 'RS')");
        db().execute("DELETE FROM tbInvRRHeader WHERE SummaryCode = 'RS'");
        const qint64 record =
            saveReturn(db(), returnHeader("RET-1"), {returnLine(kAmoxicillin, 3, 12.5, "L-1")}).recordNumber;
        db().execute(QStringLiteral("UPDATE tbInvRRHeader SET %1 WHERE RecordNumber = ?").arg(c.storedStamps),
                     {record});
        ReturnHeader mine = *loadReturnHeader(db(), record);
        c.theirs(*database().openAnother(), record);
        mine.remarks = "MINE";
        if (c.savedElsewhere) {
            EXPECT_THROW(saveReturn(db(), mine, {returnLine(kAmoxicillin, 2, 12.5, "L-1")}), inv::Error);
        } else {
            EXPECT_EQ(saveReturn(db(), mine, {returnLine(kAmoxicillin, 2, 12.5, "L-1")}).result,
                      SaveResult::NoLongerOnFile);
        }
        EXPECT_EQ(db().scalar("SELECT Remarks FROM tbInvRRHeader WHERE RecordNumber = ?", {record}).toString().toStdString(),
                  c.savedElsewhere ? "THEIRS" : "");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS'").toInt(), 1);
    }
}

// One workstation saves new receiving reports while the other deletes the return its window
// holds and saves what it held as a new return, again and again: both take receiving record numbers and save stamps,
// and no save fails on the other's locks.
TEST_P(ReturnTwoWorkstations, NewReceiptsBesideReturnsDeletedAndSavedAnew) {
    constexpr int kRounds = 300;
    ReturnHeader held = *loadReturnHeader(
        db(), saveReturn(db(), returnHeader("RET-1"), {returnLine(kAmoxicillin, 1, 12.5, "L-1")}).recordNumber);
    test_support::onTwoWorkstations(
        database(), kRounds,
        [](db::Connection& c) {
            receiving::saveReceivingReport(c, {.locationID = "19", .supplierID = "1", .documentNumber = "SI-2"}, {},
                                           "ADMIN");
        },
        [&](db::Connection& c) {
            receiving::deleteOpenDocument(c, held.recordNumber);
            ReturnHeader anew = held;
            anew.recordNumber = 0;
            held = *loadReturnHeader(
                c, saveReturn(c, anew, {returnLine(kAmoxicillin, 1, 12.5, "L-1")}).recordNumber);
        });
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvRRHeader WHERE TransNum = 'SI-2'").toInt(), kRounds);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbInvRRHeader WHERE SummaryCode = 'RS'").toInt(), 1);
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnTwoWorkstations);

}  // namespace
