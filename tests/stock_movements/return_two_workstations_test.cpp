#include "ReturnFixture.h"
#include "database/documents/DocumentHeader.h"
#include "platform/core/Error.h"

using namespace returns_test;
using namespace stock_movements;

namespace {

class ReturnTwoWorkstations : public ReturnTest {};

// Deleted elsewhere and a new return saved there, which takes the freed record number: the save
// of what was read before is saved anew and leaves the new return alone.
TEST_P(ReturnTwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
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
        ASSERT_EQ(saveReturn(*other, returnHeader("RET-2"), {returnLine(kAmoxicillin, 1, 12.5, "L-1")}).recordNumber,
                  saved.recordNumber);
    }
    mine.remarks = "MINE";
    const SaveOutcome again = saveReturn(db(), mine, {returnLine(kAmoxicillin, 2, 12.5, "L-1")});
    EXPECT_NE(again.recordNumber, saved.recordNumber);
    EXPECT_EQ(db().scalar("SELECT TransNum FROM tbInvRRHeader WHERE RecordNumber = ?", {saved.recordNumber})
                  .toString()
                  .toStdString(),
              "RET-2");
}

INVENTORY_INSTANTIATE_BACKENDS(ReturnTwoWorkstations);

}  // namespace
