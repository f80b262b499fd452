#pragma once

#include <QStyledItemDelegate>

namespace shell {

class CellPad;

// Draws the cells of a CellPad (the lookup button and spinner of the current cell among them)
// and makes its cell editor: a frameless text box limited to the column's input, with the
// column's lookup button or spinner. The editor's keys go to the grid before the box sees them.
class CellPadDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellPadDelegate(CellPad* pad);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The grid stores its cells itself.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // Where the lookup button or the spinner sits in a cell; the spinner's upper half steps up.
    static QRect buttonRect(const QRect& cell);
    // The texts a column of this input type takes (whole text, anchored by the caller).
    static QString inputPattern(int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellPad* pad_;
};

}  // namespace shell
