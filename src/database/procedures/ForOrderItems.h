#pragma once

#include "domain/ForOrder.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The one SQL form of the For Order computation: the figures of the items of a location over a
// consumption period, read in one pass, and their quantity to order through
// domain::computeForOrder. The statement reads the figures as they are stored (the period's
// withdrawals summed, stock, transit, months, floors and ceilings); the arithmetic on them is the
// computation's alone, exact, in C++.
// The For Order chart's list, the detail window's figures, the requisition window's AMC, the
// order window's For Order list and the stored AMC of a location all come from here.

struct ForOrderPeriod {
    QDate start;
    QDate end;
};

// The period of the For Order lists when none is chosen: the same calendar day seven months and
// one month before the date (the day lowered to a shorter month's last day).
ForOrderPeriod defaultForOrderPeriod(QDate today);

// The site's computation mode (domain::ForOrderMode): 2 when MinimumOrAverage is set, else 1; 0
// without site settings.
int forOrderMode(db::Connection& connection);

// Which items of the location: the active ones (of one supplier when supplierID is not empty), or
// the one item itemID whatever its status; in which order.
struct ForOrderSelection {
    enum class Order {
        None,
        ByName,
        // The items of one GL code together under their generic's caption (by caption, code and
        // name), then the items of no GL code by name.
        ByGeneric,
    };
    QString locationID;
    QString supplierID;
    QString itemID;
    Order order = Order::None;
};

// One item's figures. The consumption is what the period's withdrawals ("WD") took; the AMC shown
// is that per month (months without movement count 0, a period under a month counts as one),
// rounded to the stored scale as the stored AMC is, and takes no part in the computation; IT what
// is ordered and not yet received on the location's open orders. The floor is the one set by
// hand at the location; else, for an item whose minimum stock level the location's latest order
// followed, that level for each month of lead time; else LT x AMC.
struct ForOrderItem {
    QString itemID;
    QString itemName;
    QString glCode;  // at the location: its own there, else the item's
    QString caption;  // of its GL code's group, by generic: the first generic name among its items
    int packing = 0;
    inv::Decimal cost;  // list cost of one unit
    QString unit;       // its unit of measure
    int unitID = 0;
    inv::Decimal minimumStock;
    bool byMinimumStock = false;
    inv::Decimal amc;  // shown
    domain::ForOrderInputs inputs;
    domain::ForOrderFigures figures;
};

// Calls `visit` for each selected item while the rows stream (it may keep the item by moving it
// away); the connection runs nothing else until it returns.
void forEachForOrderItem(db::Connection& connection, const ForOrderSelection& selection,
                         const ForOrderPeriod& period, int mode,
                         const std::function<void(ForOrderItem&)>& visit);

// The AMC of each item of the location over the period, as one statement: the location's stored
// average consumption (tbInvent.AveConsumption) is set from it.
QString forOrderAmcSql();
QVariantList forOrderAmcParams(const QString& locationID, const ForOrderPeriod& period);

}  // namespace database
