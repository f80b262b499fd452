/*
 * Tests how receiving documents are listed and deleted. The fixture gives clerk CLERK1 location
 * 19, marks that location's inventory type 'M', adds location 30, and saves six documents. Only
 * documents 1 and 2 are open purchases with lines at the clerk's location; 3 is a return, 4 has no
 * lines, 5 is posted and 6 is at location 30. The listing test checks that only the right ones
 * appear, and the delete test checks that only a still-open document is removed.
 */
#include "ReceivingFixture.h"
#include "receiving/ReceivingDocuments.h"

using namespace receiving;
using namespace receiving_test;

namespace {

class ReceivingDocumentsTest : public ReceivingTest {
protected:
    void prepare() override {
        ReceivingTest::prepare();
        test_support::addUser(db(), {.employeeCode = "CLERK1", .locations = {"19"}});
        // Access "M" in the listing test matches this type, so it lists the same documents as "A".
        db().execute("UPDATE tbInvLocation SET InventoryType = 'M' WHERE LocationID = '19'");
        test_support::addLocation(db(), {.locationID = "30", .location = "ANNEX STORE"});
        // Its total cost is 10 x 40 + 100 x 0.4 = 440, as the listing test checks on its row.
        addDocument(1, "PU", {{"10001", 10, 40}, {"10002", 100, 0.4}}, 0, "INV-B");
        addDocument(2, "PU", {{"10001", 1, 40}}, 0, "INV-A");
        db().execute("UPDATE tbInvRRHeader SET Status = '' WHERE RecordNumber = 2");  // open as well
        addDocument(3, "RS", {{"10001", 2, 40}}, 0, "RET-1");
        addDocument(4, "PU", {}, 0, "NO-LINES");
        addDocument(5, "PU", {{"10001", 1, 40}}, 0, "POSTED");
        db().execute("UPDATE tbInvRRHeader SET Status = 'P' WHERE RecordNumber = 5");
        addDocument(6, "PU", {{"10001", 1, 40}}, 0, "ELSEWHERE");
        db().execute("UPDATE tbInvRRHeader SET LocationID = '30' WHERE RecordNumber = 6");
    }
    // Returns the "Doc. #" of each row openDocuments yields, in the recordset's order.
    QStringList listed(const char* kind, const char* access) {
        db::Recordset rs = openDocuments(db(), kind, "CLERK1", access);
        QStringList numbers;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            numbers << rs.text("Doc. #");
        return numbers;
    }
};

// Open documents of the kind, with lines, at the user's locations of the department's type.
TEST_P(ReceivingDocumentsTest, TheListHoldsOpenDocumentsWithLinesAtTheUsersLocations) {
    EXPECT_EQ(listed("PU", "A"), QStringList({"INV-A", "INV-B"}));
    EXPECT_EQ(listed("RS", "A"), QStringList({"RET-1"}));
    EXPECT_EQ(listed("PU", "M"), QStringList({"INV-A", "INV-B"}));
    // No location of the clerk has type "X", so nothing is listed.
    EXPECT_EQ(listed("PU", "X"), QStringList());

    db::Recordset rs = openDocuments(db(), "PU", "CLERK1", "A");
    ASSERT_EQ(rs.fieldCount(), 12);
    // The last row is INV-B (record 1), after INV-A.
    rs.moveLast();
    EXPECT_EQ(rs.integer("RecordNumber"), 1);
    EXPECT_EQ(rs.text("Location"), "PHARMACY WAREHOUSE");
    EXPECT_EQ(rs.text("SupplierName"), "TEST SUPPLIER");
    EXPECT_DOUBLE_EQ(rs.number("Total Cost"), 440);
    EXPECT_EQ(rs.integer("PU_ID"), 1);
}

// Delete takes the header, lines and tags of an open document, and nothing of one that was
// posted meanwhile.
TEST_P(ReceivingDocumentsTest, DeleteRemovesOnlyADocumentThatIsStillOpen) {
    // Writes a tbinvItemTransfer row for record 1, so the delete must also remove it.
    tagForConversion(1, "10001", 10);
    EXPECT_EQ(database::documentState(db(), "tbInvRRHeader", 1), database::DocumentState::Open);
    EXPECT_EQ(deleteOpenDocument(db(), 1), database::DeleteResult::Deleted);
    EXPECT_EQ(database::documentState(db(), "tbInvRRHeader", 1), database::DocumentState::Missing);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 1"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbinvItemTransfer WHERE RecordNumber = 1"), 0);

    EXPECT_EQ(database::documentState(db(), "tbInvRRHeader", 5), database::DocumentState::Posted);
    EXPECT_EQ(deleteOpenDocument(db(), 5), database::DeleteResult::AlreadyPosted);
    EXPECT_EQ(number("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 5"), 1);
    // Record 1 is already gone, so a second delete reports NotFound.
    EXPECT_EQ(deleteOpenDocument(db(), 1), database::DeleteResult::NotFound);
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ReceivingDocumentsTest);
