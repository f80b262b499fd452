#pragma once

#include "purchase_orders/PurchaseOrder.h"
#include "shell/entry/EntryLinesModel.h"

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

// One free item of an order: what its grid shows, the total being its quantity times its unit
// cost as last computed.
struct FreeGoodsLine {
    QString code{};
    QString description{};
    inv::Decimal quantity{};
    inv::Decimal unitCost{};
    inv::Decimal total{};
    bool operator==(const FreeGoodsLine&) const = default;
};

// The free goods' grid lines (columns of FreeGoodsGrid).
class FreeGoodsModel : public shell::EntryLinesModel<FreeGoodsLine> {
public:
    explicit FreeGoodsModel(QObject* parent = nullptr) : EntryLinesModel(parent) {}
    static QString cellText(const FreeGoodsLine& line, int column);
    static bool takeCellText(FreeGoodsLine& line, int column, const QString& text);

protected:
    int columns() const override;
    QString shownText(const FreeGoodsLine& line, int column) const override { return cellText(line, column); }
    bool setCellText(FreeGoodsLine& line, int column, const QString& text) override {
        return takeCellText(line, column, text);
    }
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
    using CostLookup = std::function<inv::Decimal(const QString& description, const QString& itemID)>;
    void setCostLookup(CostLookup lookup);

    // The stored order's free goods (sp_Inv_ListFree), or one empty line when it has none.
    void load(db::Connection& connection, qint64 recordNumber);
    // The lines as another grid left them; none gives one empty line.
    void setLines(const std::vector<FreeGoodsLine>& lines);
    // Every line as it stands, the text being typed included.
    std::vector<FreeGoodsLine> lines() const;
    // The free goods saved with the order: the lines with a description.
    std::vector<FreeGood> goods() const;
    // The sum of the totals of the lines with a code.
    inv::Decimal total() const;

private:
    void AddItem();
    void DeleteItem();
    void CellLookup();
    void CellKeyPress(int& keyAscii);
    void EditChange();
    void StepDown();
    // The item of the Code cell: asked for (F4, Alt+Down, the cell's button) or by Enter on the code.
    void LookUpItem(bool asked);
    void LookUpCost();
    // Whether a line other than the current one holds the code (both trimmed).
    bool IsFreeItemListed(const QString& code) const;
    void ClearFreeRow(int row);
    void computeTotal(int row);
    void showTotal();

    shell::CellPad& grid_;
    FreeGoodsModel* lines_;
    Kind kind_;
    QPointer<QAbstractButton> addButton_;
    QPointer<QAbstractButton> deleteButton_;
    QPointer<QLabel> totalLabel_;
    bool editable_ = true;
    std::function<Location()> location_;
    CostLookup costLookup_;
};

}  // namespace purchase_orders
