#pragma once

#include "purchase_orders/PurchaseOrder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace db {
class Connection;
}

namespace shell {
class CellPad;
}

namespace purchase_orders {

// One free item of an order as its grid shows it: every cell's text.
struct FreeGoodsRow {
    QString Code;
    QString Description;
    QString Quantity;
    QString UnitCost;
    QString TotalCost;
    bool operator==(const FreeGoodsRow&) const = default;
};

// The free goods of an order (other items the supplier adds without charge) in an entry grid,
// with its Add and Delete buttons and, where there is one, its total label. Two windows show
// them: the entry window, with quantities, unit costs and totals (Kind::Order), and the
// consumption dialog of a line, with code, description and quantity (Kind::Consumption; the
// costs ride along unseen, so that the rows go back to the entry window whole).
//
// An item is looked up on its Code (Enter or the cell's lookup) among the items of the order's
// location; an item already in another line is refused and its line emptied. Add appends a
// line once the last one holds an item; Delete removes the current line, or empties the only
// one. A line's total is its quantity times its unit cost, kept while either is typed. Only
// the lines with a description (an item looked up) are the order's free goods.
class FreeGoodsGrid : public QObject {
    Q_OBJECT
public:
    enum Column : int { Code = 0, Description = 1, Quantity = 2, UnitCost = 3, TotalCost = 4 };
    static constexpr int kColumnCount = 5;
    enum class Kind { Order, Consumption };

    FreeGoodsGrid(shell::CellPad& grid, Kind kind, QAbstractButton& addButton,
                  QAbstractButton& deleteButton, QLabel* totalLabel = nullptr);

    // Lays the grid out afresh with one empty line. Not editable (an order already processed):
    // every column locked and both buttons disabled.
    void setUp(bool editable);
    // The order's location as it stands when an item is looked up: looked-up items must be
    // kept there. Its name is shown by the item lookup.
    struct Location {
        QString name;
        QString locationID;
    };
    void setLocation(std::function<Location()> location);
    // The Unit Cost lookup of the entry window (the item's previous costs): a cost above 0
    // comes back and is taken.
    void setCostLookup(std::function<double(const QString& description, const QString& itemID)> lookup);

    // The stored order's free goods (sp_Inv_ListFree), or one empty line when it has none.
    void load(db::Connection& connection, int recordNumber);
    // The lines as another grid left them; none gives one empty line.
    void setRows(const std::vector<FreeGoodsRow>& rows);
    // Every line as it stands, the text being typed included.
    std::vector<FreeGoodsRow> rows() const;
    // The free goods saved with the order: the lines with a description. An empty quantity
    // or total counts 0.
    std::vector<FreeGood> goods() const;
    // The sum of the totals of the lines with a code.
    double total() const;

private:
    void AddItem();
    void DeleteItem();
    void CellLookup();
    void CellKeyPress(int& keyAscii);
    void EditChange();
    void StepDown();
    void LookUpItem();
    void LookUpCost();
    // Whether a line other than the current one holds the code (both trimmed).
    bool IsFreeItemListed(const QString& code) const;
    void ClearFreeRow(int row);
    // A cell as the user sees it: the text being typed in the current cell.
    QString cellText(int row, int col) const;
    void writeRow(int row, const FreeGoodsRow& values);
    void computeTotal(int row);
    void showTotal();

    shell::CellPad& grid_;
    Kind kind_;
    QPointer<QAbstractButton> addButton_;
    QPointer<QAbstractButton> deleteButton_;
    QPointer<QLabel> totalLabel_;
    bool editable_ = true;
    std::function<Location()> location_;
    std::function<double(const QString&, const QString&)> costLookup_;
};

}  // namespace purchase_orders
