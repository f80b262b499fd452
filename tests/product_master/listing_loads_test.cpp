#include "ProductFixture.h"

#include "product_master/frmBuildProduct.h"
#include "product_master/frmBuildProductDept.h"
#include "shell/picklists/DataCombo.h"

#include <QTableView>

using namespace product_master;

namespace {

// A product window that notes each reading of its listing.
template <typename Window>
class Watched : public Window {
public:
    QStringList searches;

protected:
    db::Recordset listingRows(const QString& searchText) override {
        searches << searchText;
        return Window::listingRows(searchText);
    }
};

class ListingLoadsTest : public product_test::ProductFixture {
protected:
    template <typename Window>
    QStringList readingsWhenOpened(Watched<Window>& window) {
        window.setActiveConnection(&shell::SQLConnection());
        product_test::activate(&window);
        EXPECT_GT(window.grdListing->model()->rowCount(), 0);
        const QStringList readings = window.searches;
        window.close();
        window.searches.clear();
        // Opened again after closing, with the connection the menu entry gives it each time:
        // read once again.
        window.setActiveConnection(&shell::SQLConnection());
        product_test::activate(&window);
        EXPECT_EQ(window.searches.size(), 1);
        return readings;
    }
};

// The product file and the per-location table read their listing once when they open (the
// location box taking its default reads nothing of its own), and again for a new location.
TEST_P(ListingLoadsTest, EachOpeningReadsTheListingOnce) {
    Watched<frmBuildProduct> product;
    EXPECT_EQ(readingsWhenOpened(product), QStringList{QString()});

    Watched<frmBuildProductDept> location;
    EXPECT_EQ(readingsWhenOpened(location), QStringList{QString()});
    EXPECT_EQ(location.cboLocation->text(), "PHARMACY WAREHOUSE");
    location.searches.clear();
    location.cboLocation->setText(QStringLiteral("CONVENIENCE STORE"));
    QApplication::processEvents();
    EXPECT_EQ(location.searches.size(), 1);
    EXPECT_EQ(location.grdListing->model()->rowCount(), 1);
}

}  // namespace

INVENTORY_INSTANTIATE_BACKENDS(ListingLoadsTest);
