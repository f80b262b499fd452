#pragma once

#include "product_master/frmBuildProduct.h"
#include "session/Session.h"

namespace product_master {

// "Change Supplier for Items": the product file reduced to changing the supplier that the item
// master records for items, opened modally from the purchase order entry window with
// SupplierOnly set (every box but the supplier's then stays closed). The listing searches
// names only; Save records the supplier alone (with its audit row) and nothing else.
//
//   frmBuildProductSupplierOnly w;
//   w.setSupplierOnly(true);
//   w.setActiveConnection(&session::SQLConnection());
//   ui::showModal(&w);
class frmBuildProductSupplierOnly : public frmBuildProduct {
    Q_OBJECT
public:
    explicit frmBuildProductSupplierOnly(QWidget* parent = nullptr);

protected:
    void writeAudit(const QString& action) override;
    MasterListingFilter listingFilter() const override;
    void saveRecord() override;
    bool showsCategories() const override { return false; }
};

}  // namespace product_master
