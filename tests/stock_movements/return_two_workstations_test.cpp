#include "ReturnFixture.h"
#include "database/documents/DocumentHeader.h"
#include "platform/core/Error.h"
#include "receiving/ReceivingReport.h"

#include <functional>

using namespace returns_test;
using namespace stock_movements;

namespace {

class ReturnTwoWorkstations : public ReturnTest {};

// Deleted elsewhere and a new document saved there, which takes the freed record number (a
// return, or a receiving report, which shares the numbers): the save of what was read before is
// saved anew and leaves the new document alone.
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
        const SaveOutcome again = saveReturn(db(), mine, {returnLine(kAmoxicillin, 2, 12.5, "L-1")});
        EXPECT_NE(again.recordNumber, saved.recordNumber);
        const db::Recordset theirs = db().open(
            "SELECT TransNum, SummaryCode FROM tbInvRRHeader WHERE RecordNumber = ?", {saved.recordNumber});
        EXPECT_EQ((theirs.text("TransNum") + " " + theirs.text("SummaryCode")).toStdString(),
                  std::string("RET-2 ") + c.theirSummaryCode);
    }
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnTwoWorkstations);

}  // namespace
