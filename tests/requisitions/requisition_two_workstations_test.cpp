#include "RequisitionFixture.h"
#include "platform/core/Error.h"

namespace {

using namespace requisitions;
using requisitions_test::SampleRequisitionsTest;

class RequisitionTwoWorkstations : public SampleRequisitionsTest {};

// Deleted elsewhere and a new requisition saved there, which takes the freed record number: a
// save of what was read before must not land on the new requisition.
TEST_P(RequisitionTwoWorkstations, DeletedElsewhereAndItsRecordNumberTakenAgain) {
    const SavedRequisition saved = saveRequisition(db(), newRequisition(), "ADMIN", "Save Edited Requisition. RIV# ");
    Requisition mine = *loadRequisition(db(), saved.recordNumber);
    {
        auto other = database().openAnother();
        ASSERT_EQ(deleteRequisition(*other, saved.recordNumber, "ADMIN"), DeleteOutcome::Deleted);
        Requisition theirs = newRequisition();
        theirs.header.purpose = "THEIRS";
        ASSERT_EQ(saveRequisition(*other, theirs, "ADMIN", "Save Edited Requisition. RIV# ").recordNumber,
                  saved.recordNumber);
    }
    mine.header.purpose = "MINE";
    EXPECT_THROW(saveRequisition(db(), mine, "ADMIN", "Save Edited Requisition. RIV# "), inv::Error);
    EXPECT_EQ(db().scalar("SELECT Purpose FROM tbInvRIVHeader WHERE RecordNumber = ?", {saved.recordNumber})
                  .toString()
                  .toStdString(),
              "THEIRS");
}

INVENTORY_INSTANTIATE_BACKENDS(RequisitionTwoWorkstations);

}  // namespace
