#pragma once

#include "platform/db/Recordset.h"

#include <QColor>
#include <QString>

namespace db {
class Connection;
}

namespace purchase_orders {

// The register's four boxes that choose which orders it lists and in which order.
struct OrderListChoice {
    bool clearProcessed = true;  // "CLEAR Complete/Back Orders": only unprocessed orders
    bool forRePO = false;        // "FOR RE-PO": orders whose back orders can be re-ordered
    bool byPO = false;           // "By PO #"
    bool bySupplier = false;     // "By Supplier"
};

// The list procedure for the boxes: re-order candidates whatever the others say; otherwise all
// or only unprocessed orders, by PO number (which wins over supplier), by supplier, or as
// entered.
using OrderListProcedure = db::Recordset (*)(db::Connection&, const QString& employeeCode);
OrderListProcedure orderListProcedure(const OrderListChoice& choice);

// The marker colour of an order's state: 'U' unprocessed green, 'P' complete red, 'B' with back
// order cyan; an invalid colour (no colour) for anything else.
QColor orderStateColour(const QString& state);

}  // namespace purchase_orders
