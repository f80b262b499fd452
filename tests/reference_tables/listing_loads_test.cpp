/*
 * Checks that opening a Build File window reads its listing exactly once. Each window is wrapped
 * in a subclass that counts its calls to listingRows. The fixture's open() sets the connection and
 * activates the window, so the count taken right after is the number of loads that opening caused.
 */
#include "BuildFileFixture.h"

#include "reference_tables/CodeTableWindows.h"
#include "reference_tables/frmBuildClassification.h"
#include "reference_tables/frmBuildLocation.h"
#include "reference_tables/frmBuildSupplier.h"
#include "reference_tables/frmBuildTerms.h"
#include "support/Builders.h"

using namespace reference_tables;
using reference_tables_test::BuildFileTest;

namespace {

// A Build File window that notes each reading of its listing.
template <typename Window>
class Watched : public Window {
public:
    int readings = 0;

protected:
    // Counts, then defers to the window's own query, so the listing the window shows is unchanged.
    db::Recordset listingRows(const QString& searchText) override {
        ++readings;
        return Window::listingRows(searchText);
    }
};

class ListingLoadsTest : public BuildFileTest {
protected:
    template <typename Window>
    int readingsWhenOpened() {
        // The window is destroyed when this returns; only the count survives.
        auto window = open<Watched<Window>>();
        return window->readings;
    }
};

// Every Build File window reads its listing once when it opens.
TEST_P(ListingLoadsTest, EachWindowReadsItsListingOnceWhenItOpens) {
    test_support::addSupplier(db(), {.supplierID = "1", .supplierName = "ABBOTT LABS"});
    test_support::addLocation(db(), {.locationID = "19", .location = "PHARMACY WAREHOUSE"});
    EXPECT_EQ(readingsWhenOpened<frmBuildSupplier>(), 1);
    EXPECT_EQ(readingsWhenOpened<frmBuildLocation>(), 1);
    EXPECT_EQ(readingsWhenOpened<frmBuildTerms>(), 1);
    EXPECT_EQ(readingsWhenOpened<frmBuildClassification>(), 1);
    EXPECT_EQ(readingsWhenOpened<frmBuildUnitOfMeasure>(), 1);
    EXPECT_EQ(readingsWhenOpened<frmBuildBusinessType>(), 1);
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ListingLoadsTest);
