/*
 * Chooses the list procedure for the register's boxes, and maps an order's state letter to its
 * marker colour.
 */
#include "purchase_orders/OrderRegisterList.h"

#include "database/procedures/PurchaseOrderProcedures.h"

namespace purchase_orders {

OrderListProcedure orderListProcedure(const OrderListChoice& choice) {
    using namespace database;
    // The re-order box is checked first and overrides the other three; By PO # is checked before
    // By Supplier in both remaining branches.
    if (choice.forRePO)
        return sp_Inv_ListforRePO;
    if (choice.clearProcessed)
        return choice.byPO         ? sp_Inv_ListPOHeaderUnProcessed_ByPO
               : choice.bySupplier ? sp_Inv_ListPOHeaderUnProcessed_BySupplier
                                   : sp_Inv_ListPOHeaderUnProcessed;
    return choice.byPO ? sp_Inv_ListPOHeader_ByPO : choice.bySupplier ? sp_Inv_ListPOHeader_BySupplier : sp_Inv_ListPOHeader;
}

QColor orderStateColour(const QString& state) {
    // States are compared exactly, so a lowercase or padded letter gets the invalid colour.
    if (state == QLatin1String("U"))
        return QColor(0, 255, 0);
    if (state == QLatin1String("P"))
        return QColor(255, 0, 0);
    if (state == QLatin1String("B"))
        return QColor(0, 255, 255);
    return QColor();
}

}  // namespace purchase_orders
