/*
 * Tests the list of transfer requests still waiting to be processed, on each database backend the
 * suite instantiates. Three requests are added and one of them is processed. The waiting check
 * must go from false to true, and the listing procedure must return its six captions and only the
 * two unprocessed rows, in date order.
 */
#include "database/procedures/StockMovementProcedures.h"
#include "TransferFixture.h"
#include "stock_movements/TransferRequests.h"

namespace transfer_test {
namespace {

using RequestListTest = TransferTest;

// The waiting requests, oldest first, with the two locations' names and the requester's name
// (or code when not on file); a processed request is not listed, an empty status waits.
TEST_P(RequestListTest, ListsTheWaitingRequestsOldestFirst) {
    using test_support::addRequest;
    EXPECT_FALSE(stock_movements::requestsWaiting(db()));
    db().execute("INSERT INTO tbInvEmployee (EmployeeID, LastName, FirstName) VALUES ('E1', 'SANTOS', 'ANA')");
    addRequest(db(), {.documentNumber = "REQ-3", .transDate = test_support::someDay(9), .requestedBy = "E1",
                      .remarks = "DAILY STOCK"});
    // Requester X9 has no employee row, so the list shows the code itself; its empty status still
    // counts as waiting.
    addRequest(db(), {.documentNumber = "REQ-1", .targetLocationID = "20", .transDate = test_support::someDay(8),
                      .requestedBy = "X9", .status = ""});
    addRequest(db(), {.documentNumber = "REQ-2", .transDate = test_support::someDay(7), .status = "P"});
    EXPECT_TRUE(stock_movements::requestsWaiting(db()));

    const db::Recordset list = database::sp_Inv_ListofWithdrawalRequest(db());
    EXPECT_EQ(list.captions(), (QStringList{"Request #", "Requesting Location", "Issuing Location", "Date",
                                            "Requested By", "Remarks"}));
    ASSERT_EQ(list.recordCount(), 2);
    // Column 3, the date, is not compared, so columns 4 and 5 are checked against indexes 3 and 4
    // of each expected row.
    const QStringList expected[] = {{"REQ-1", "OUT-PATIENT PHARMACY", "PHARMACY WAREHOUSE", "X9", ""},
                                    {"REQ-3", "MEDICAL WARD", "PHARMACY WAREHOUSE", "SANTOS, ANA", "DAILY STOCK"}};
    for (int row = 0; row < 2; ++row)
        for (int column : {0, 1, 2, 4, 5})
            EXPECT_EQ(list.valueAt(row, column).toString(), expected[row][column < 3 ? column : column - 1])
                << row << "," << column;
}

INVENTORY_INSTANTIATE_BACKENDS(RequestListTest);

}  // namespace
}  // namespace transfer_test
