#include "OrderEntryFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using po_test::OrderEntryTest;

class OrderEntryWindowTest : public OrderEntryTest {};

TEST_P(OrderEntryWindowTest, Looks) {
    auto* w = open();
    ASSERT_NE(w, nullptr) << loadMessages.join('|').toStdString();
    keepPicture("frmPODetails-new.png");
    open(3);
    keepPicture("frmPODetails-3.png");
}

INVENTORY_INSTANTIATE_BACKENDS(OrderEntryWindowTest);

}  // namespace
