#pragma once

#include <functional>

class QLineEdit;

namespace business {
class clsItem;
}

namespace shell {
class DataCombo;
}

namespace stock_movements {

// The check of the product-code box of the one-item windows (count, credit memo, item to
// item): a barcode is read as its item, the code is looked up at the chosen location (all
// items when the lookup was forced), and the item found fills the boxes.
struct ItemCodeCheck {
    shell::DataCombo* location = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* description = nullptr;
    QLineEdit* onHand = nullptr;
    std::function<void()> emptied;                      // the box left empty: what else to clear
    std::function<void(business::clsItem&)> found;      // what else the item found shows
};

// True for an empty box (nothing looked up) and for an item found; false when none was found
// or the search failed.
bool checkItemCode(const ItemCodeCheck& check);

}  // namespace stock_movements
