/*
 * Serves a CellPad's cells to the view from one lines model, either the grid's own CellTexts or a
 * window's typed model set with setLines. Around that text model it keeps the grid's own look: a
 * Look per line holding pictures and colours by column, plus titles, alignments, a column count
 * and a fixed column count. follow ties the model to whichever lines model is in use and passes
 * its changes on, keeping look_ one entry per line, which is also the model's row count. Line
 * counts change only through that lines model, so look_ follows its signals. beginBulk and endBulk
 * wrap many changes in a single reset and keep quiet in between.
 */
#include "shell/grid_entry/CellPadModel.h"

#include <QApplication>
#include <QPalette>

namespace shell {

namespace {
// New columns get this alignment until setAlignment changes it.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
}

// ---- the grid's own text cells ----

void CellTexts::setColumns(int count) {
    // A line is stored only as long as it has needed to be. Lines shorter than the new count are
    // left alone, and longer ones are cut.
    if (count < columns_)
        for (std::vector<QString>& line : lines_)
            if (int(line.size()) > count)
                line.resize(std::size_t(count));
    columns_ = count;
}

QString CellTexts::text(int line, int column) const { return shownText(lines_[std::size_t(line)], column); }

void CellTexts::writeQuietly(int line, int column, const QString& text) {
    setCellText(lines_[std::size_t(line)], column, text);
}

QString CellTexts::shownText(const std::vector<QString>& line, int column) const {
    return column < int(line.size()) ? line[std::size_t(column)] : QString();
}

// A column outside the grid is refused. An empty text past a short line's end needs no storage,
// because shownText already reads it as empty. Any other text grows the line to the full column
// count.
bool CellTexts::setCellText(std::vector<QString>& line, int column, const QString& text) {
    if (column < 0 || column >= columns_)
        return false;
    if (column >= int(line.size())) {
        if (text.isEmpty())
            return true;
        line.resize(std::size_t(columns_));
    }
    line[std::size_t(column)] = text;
    return true;
}

// ---- the grid's model ----

CellPadModel::CellPadModel(QObject* parent) : QAbstractTableModel(parent), texts_(std::make_unique<CellTexts>()) {
    // Starts on the grid's own text cells.
    follow(*texts_);
}

CellPadModel::~CellPadModel() {
    for (const QMetaObject::Connection& connection : following_)
        disconnect(connection);
}

// The row count is the number of look entries, which follow kept equal to the lines model's rows.
int CellPadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(look_.size()); }

int CellPadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant CellPadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_)
        return {};
    const Look& look = look_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::DecorationRole: {
        const auto picture = look.pictures.constFind(index.column());
        return picture == look.pictures.cend() ? QVariant() : QVariant(*picture);
    }
    case Qt::BackgroundRole: {
        const auto colour = look.colours.constFind(index.column());
        if (colour != look.colours.cend())
            return *colour;
        // Background colour is chosen in order: a colour set for the cell, then the button colour
        // for fixed columns, then the typed model's own background. With no typed model, the
        // background is left to the view.
        if (index.column() < fixedColumns_)
            return QApplication::palette().color(QPalette::Button);
        return typed_ ? typed_->data(typed_->index(index.row(), index.column()), role) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Safe to index here, because alignments_ is resized with every column count change and
        // the column was checked above.
        return QVariant::fromValue(alignments_[std::size_t(index.column())]);
    default:
        return {};
    }
}

QVariant CellPadModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_)
        return {};
    if (role == Qt::DisplayRole)
        return titles_[std::size_t(section)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignments_[std::size_t(section)]);
    return {};
}

Qt::ItemFlags CellPadModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every cell is editable here. Locks, titles and fixed columns are decided by the pad.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CellPadModel::setLines(QAbstractItemModel* lines) {
    // Inside a bulk change, the reset that ends the bulk covers this switch.
    const bool wasBulk = bulk_;
    if (!wasBulk)
        beginResetModel();
    typed_ = lines;
    follow(this->lines());
    // Switching the lines model drops every picture and colour.
    look_.assign(std::size_t(this->lines().rowCount()), Look{});
    if (!wasBulk)
        endResetModel();
}

// The view hears of every change of the lines, except in a bulk change, which ends in a reset;
// the look keeps one entry per line.
void CellPadModel::follow(QAbstractItemModel& lines) {
    for (const QMetaObject::Connection& connection : following_)
        disconnect(connection);
    following_ = {
        connect(&lines, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last) {
                    // The typed model may have more columns than the grid. For example, with 5
                    // grid columns, a change to columns 3 to 7 is passed on as 3 to 4, and a
                    // change to 6 to 7 is not passed on at all.
                    const int lastColumn = std::min(last.column(), columns_ - 1);
                    if (!bulk_ && first.column() <= lastColumn)
                        emit dataChanged(index(first.row(), first.column()), index(last.row(), lastColumn));
                }),
        connect(&lines, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    if (!bulk_)
                        beginInsertRows({}, first, last);
                }),
        connect(&lines, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    // look_ is updated even during a bulk change, so it stays one entry per line.
                    look_.insert(look_.begin() + first, std::size_t(last - first + 1), Look{});
                    if (!bulk_)
                        endInsertRows();
                }),
        connect(&lines, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    if (!bulk_)
                        beginRemoveRows({}, first, last);
                }),
        connect(&lines, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    look_.erase(look_.begin() + first, look_.begin() + last + 1);
                    if (!bulk_)
                        endRemoveRows();
                }),
        connect(&lines, &QAbstractItemModel::modelAboutToBeReset, this,
                [this] {
                    if (!bulk_)
                        beginResetModel();
                }),
        connect(&lines, &QAbstractItemModel::modelReset, this,
                [this] {
                    // A reset of the lines model starts every line with an empty look.
                    look_.assign(std::size_t(this->lines().rowCount()), Look{});
                    if (!bulk_)
                        endResetModel();
                }),
    };
    // Typed lines that go before the grid leave it its own text cells.
    if (&lines != texts_.get())
        following_.push_back(connect(&lines, &QObject::destroyed, this, [this] { setLines(nullptr); }));
}

void CellPadModel::beginBulk() {
    // Bulk changes do not nest: a second beginBulk does nothing, and the first endBulk ends the
    // bulk for all callers.
    if (bulk_)
        return;
    beginResetModel();
    bulk_ = true;
}

void CellPadModel::endBulk() {
    if (!bulk_)
        return;
    // bulk_ is cleared before the reset ends, so signals work again once the view reloads.
    bulk_ = false;
    endResetModel();
}

int CellPadModel::lineCount() const { return int(look_.size()); }

void CellPadModel::setLineCount(int count) {
    const int old = lineCount();
    // For example, going from 5 lines to 8 inserts rows 5 to 7, and going from 8 to 5 removes
    // them. look_ follows through the lines model's signals.
    if (count > old)
        lines().insertRows(old, count - old);
    else if (count < old)
        lines().removeRows(count, old - count);
}

void CellPadModel::setColumnCount(int count) {
    if (count == columns_)
        return;
    const int old = columns_;
    // Inside a bulk change no column signals are sent, because the reset that ends the bulk covers
    // them.
    if (!bulk_) {
        if (count > old)
            beginInsertColumns({}, old, count - 1);
        else
            beginRemoveColumns({}, count, old - 1);
    }
    columns_ = count;
    // The grid's own texts are trimmed even while a typed model is shown, so they match if it
    // comes back into use.
    texts_->setColumns(count);
    titles_.resize(std::size_t(count));
    alignments_.resize(std::size_t(count), kLeft);
    // Pictures and colours of dropped columns are removed. For example, going from 6 columns to 4
    // removes those of columns 4 and 5.
    for (Look& look : look_)
        for (int column = count; column < old; ++column) {
            look.pictures.remove(column);
            look.colours.remove(column);
        }
    if (!bulk_) {
        if (count > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }
}

void CellPadModel::removeLine(int line) { lines().removeRows(line, 1); }

void CellPadModel::clearCells() {
    const bool wasBulk = bulk_;
    // Removing every line and inserting the same number again gives new lines with empty looks.
    // For the grid's own texts the new lines are also empty. The whole change ends in one reset,
    // which also shows the cleared titles.
    beginBulk();
    const int count = lineCount();
    if (count > 0) {
        lines().removeRows(0, count);
        lines().insertRows(0, count);
    }
    for (QString& title : titles_)
        title.clear();
    if (!wasBulk)
        endBulk();
}

QString CellPadModel::text(int line, int column) const {
    if (!typed_)
        return texts_->text(line, column);
    // Columns the typed model does not have read as empty.
    return column < typed_->columnCount() ? typed_->data(typed_->index(line, column), Qt::DisplayRole).toString()
                                          : QString();
}

void CellPadModel::setText(int line, int column, const QString& text) {
    if (typed_) {
        // The typed model decides what to store. Its dataChanged signal comes back through follow.
        typed_->setData(typed_->index(line, column), text, Qt::EditRole);
        return;
    }
    // An unchanged text sends no signal. Otherwise the text is written without a signal from
    // CellTexts, and this model reports the single changed cell itself.
    if (texts_->text(line, column) == text)
        return;
    texts_->writeQuietly(line, column, text);
    cellChanged(line, column, Qt::DisplayRole);
}

void CellPadModel::cellChanged(int line, int column, int role) {
    if (!bulk_) {
        const QModelIndex cell = index(line, column);
        emit dataChanged(cell, cell, {role});
    }
}

void CellPadModel::setTitle(int column, const QString& title) {
    titles_[std::size_t(column)] = title;
    if (!bulk_)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void CellPadModel::setAlignment(int column, Qt::Alignment alignment) {
    alignments_[std::size_t(column)] = alignment;
    if (!bulk_) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        // Alignment is shown both in the title and in the column's cells, so both are redrawn.
        if (!look_.empty())
            emit dataChanged(index(0, column), index(lineCount() - 1, column), {Qt::TextAlignmentRole});
    }
}

void CellPadModel::setPicture(int line, int column, const QPixmap& picture) {
    if (picture.isNull())
        look_[std::size_t(line)].pictures.remove(column);
    else
        look_[std::size_t(line)].pictures.insert(column, picture);
    cellChanged(line, column, Qt::DecorationRole);
}

void CellPadModel::setColour(int line, int column, const QColor& colour) {
    if (colour.isValid())
        look_[std::size_t(line)].colours.insert(column, colour);
    else
        look_[std::size_t(line)].colours.remove(column);
    cellChanged(line, column, Qt::BackgroundRole);
}

void CellPadModel::setFixedColumns(int count) {
    fixedColumns_ = count;
    // Every cell's background may depend on the fixed column count, so all cells are redrawn.
    if (!bulk_ && !look_.empty() && columns_ > 0)
        emit dataChanged(index(0, 0), index(lineCount() - 1, columns_ - 1), {Qt::BackgroundRole});
}

}  // namespace shell
