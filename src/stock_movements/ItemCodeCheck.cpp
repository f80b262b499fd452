/*
 * Checks a product-code box: a barcode is first turned into its item ID, then the item is searched
 * at the chosen location. The item found fills the name, description and on-hand boxes before the
 * caller's found hook runs.
 */
#include "stock_movements/ItemCodeCheck.h"

#include "business/clsItem.h"
#include "business/clsItemMaster.h"
#include "platform/core/Error.h"
#include "session/Session.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"
#include "shell/entry/NumberText.h"
#include "shell/grid/Barcode.h"
#include "shell/picklists/DataCombo.h"

#include <QLineEdit>

namespace stock_movements {

bool checkItemCode(const ItemCodeCheck& check) {
    // A forced lookup searches with an empty code, whatever the box holds. The flag is cleared
    // once the search returns.
    const bool forced = shell::gForceLookup;
    // An empty box clears only the name; the description and on-hand boxes are left to the
    // caller's emptied hook.
    if (check.code->text().trimmed().isEmpty() && !forced) {
        check.name->clear();
        if (check.emptied)
            check.emptied();
        return true;
    }
    try {
        check.code->setText(shell::GetItemIDByBarcode(check.code->text().trimmed()));
        business::clsItem item;
        item.setActiveConnection(&session::SQLConnection());
        const bool found = item.SearchItem(forced ? QString() : check.code->text(), check.location->text(),
                                           check.location->tag());
        shell::gForceLookup = false;
        // When nothing is found, the boxes keep what they held, apart from the code turned from a
        // barcode.
        if (!found)
            return false;
        const std::shared_ptr<business::clsItemMaster> master = item.ItemMaster();
        check.code->setText(item.ItemID());
        check.name->setText(master->ItemName());
        check.description->setText(master->ItemDesc());
        check.onHand->setText(shell::numberText(item.OnHand()));
        if (check.found)
            check.found(item);
        return true;
    } catch (const inv::Error&) {
        return false;
    }
}

}  // namespace stock_movements
