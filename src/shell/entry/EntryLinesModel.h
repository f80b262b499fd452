#pragma once

#include <QAbstractTableModel>
#include <algorithm>
#include <vector>

namespace shell {

// How a document's entry window keeps its lines (receiving, purchase order, transfer, return,
// requisition; a new entry window starts here):
//
// - The lines live in a model of typed lines built on EntryLinesModel: one struct per line,
//   money and quantities in inv::Decimal, record numbers in qint64. The grid only shows them;
//   no figure is ever read back from a shown text or carried in a double.
// - The line's arithmetic (totals, nets, costs) and its checks are plain functions beside the
//   model, without database or window, tested with tables of cases. The checks answer with
//   LineFindings (LineFindings.h) whose refusal texts are defined once (LineRefusals.h).
// - The window's commit reads what the user typed into a line once, asks the checks, shows
//   what they found (confirmFindings, ConfirmFindings.h) and writes the line into the model.
// - The window opens one way: its inputs are set, then one Load() fills it.
// - Where the grid-entry control is the view (CellPad::showLines), it shows the model, and the
//   text typed into a cell reaches the line through setCellText.
//
// The model: rows are the lines in order, columns are what shownText shows of a line.
template <class Line>
class EntryLinesModel : public QAbstractTableModel {
public:
    using LineType = Line;

    explicit EntryLinesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(lines_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : columns();
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns())
            return {};
        const Line& shown = lines_[std::size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return shownText(shown, index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(index.column()));
        case Qt::BackgroundRole:
            return background(shown);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns())
            return {};
        if (role == Qt::DisplayRole)
            return title(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(section));
        return {};
    }
    // A text typed into a cell becomes the line's value (a line takes what setCellText takes).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override {
        if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount())
            return false;
        if (!setCellText(lines_[std::size_t(index.row())], index.column(), value.toString()))
            return false;
        lineChanged(index.row());
        return true;
    }
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
            return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        lines_.insert(lines_.begin() + row, std::size_t(count), Line{});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override {
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        lines_.erase(lines_.begin() + row, lines_.begin() + row + count);
        endRemoveRows();
        return true;
    }

    const std::vector<Line>& lines() const { return lines_; }
    const Line& line(int row) const { return lines_.at(std::size_t(row)); }
    void setLine(int row, const Line& line) {
        lines_.at(std::size_t(row)) = line;
        lineChanged(row);
    }
    // Applies a change to one line: change(Line&).
    template <class Change>
    void changeLine(int row, Change change) {
        change(lines_.at(std::size_t(row)));
        lineChanged(row);
    }
    void setLines(std::vector<Line> lines) {
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }
    // Adds a line at the end; returns its row.
    int appendLine(const Line& line = Line{}) {
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        lines_.push_back(line);
        endInsertRows();
        return row;
    }
    void removeLine(int row) { removeRows(row, 1); }

    // Whether a line other than `row` is one that `matches(line)`.
    template <class Match>
    bool hasOtherLine(int row, Match matches) const {
        for (int r = 0; r < rowCount(); ++r)
            if (r != row && matches(lines_[std::size_t(r)]))
                return true;
        return false;
    }

    // For documents that keep one empty line at the end to type the next line into (a Line
    // with isEmpty()): appends it unless the last line is empty already; returns its row.
    int ensureEmptyLastLine() {
        if (lines_.empty() || !lines_.back().isEmpty())
            appendLine();
        return rowCount() - 1;
    }
    // The document's lines, and the empty line after them.
    void setEnteredLines(std::vector<Line> lines) {
        setLines(std::move(lines));
        ensureEmptyLastLine();
    }
    // The empty line at the end.
    int newLineRow() const { return rowCount() - 1; }
    bool isNewLineRow(int row) const { return row == newLineRow(); }
    // Writes a line; writing the empty line at the end adds the line and a new empty line.
    void commitLine(int row, const Line& line) {
        setLine(row, line);
        ensureEmptyLastLine();
    }
    // The lines holding an entry (the empty line at the end left out).
    std::vector<Line> enteredLines() const {
        std::vector<Line> entered;
        std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(entered),
                     [](const Line& l) { return !l.isEmpty(); });
        return entered;
    }

protected:
    virtual int columns() const = 0;
    virtual QString shownText(const Line& line, int column) const = 0;
    virtual QString title(int) const { return {}; }
    virtual Qt::Alignment alignment(int) const { return Qt::AlignLeft | Qt::AlignVCenter; }
    virtual QVariant background(const Line&) const { return {}; }
    // The text typed into a cell, taken into the line; false when the column takes no text.
    virtual bool setCellText(Line&, int, const QString&) { return false; }

    void lineChanged(int row) { emit dataChanged(index(row, 0), index(row, columns() - 1)); }

    std::vector<Line> lines_;
};

}  // namespace shell
