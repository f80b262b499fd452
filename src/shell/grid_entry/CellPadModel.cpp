#include "shell/grid_entry/CellPadModel.h"

#include <QApplication>
#include <QPalette>

namespace shell {

namespace {
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
}

CellPadModel::CellPadModel(QObject* parent) : QAbstractTableModel(parent) {}

int CellPadModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

int CellPadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant CellPadModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(lines_.size()) || index.column() >= columns_)
        return {};
    const Line& line = lines_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.texts[std::size_t(index.column())];
    case Qt::DecorationRole: {
        const auto picture = line.pictures.constFind(index.column());
        return picture == line.pictures.cend() ? QVariant() : QVariant(*picture);
    }
    case Qt::BackgroundRole: {
        const auto colour = line.colours.constFind(index.column());
        if (colour != line.colours.cend())
            return *colour;
        if (index.column() < fixedColumns_)
            return QApplication::palette().color(QPalette::Button);
        return {};
    }
    case Qt::TextAlignmentRole:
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
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void CellPadModel::beginBulk() {
    if (bulk_)
        return;
    beginResetModel();
    bulk_ = true;
}

void CellPadModel::endBulk() {
    if (!bulk_)
        return;
    bulk_ = false;
    endResetModel();
}

CellPadModel::Line CellPadModel::emptyLine() const {
    Line line;
    line.texts.resize(std::size_t(columns_));
    return line;
}

void CellPadModel::setLineCount(int count) {
    const int old = int(lines_.size());
    if (count == old)
        return;
    if (count > old) {
        if (!bulk_)
            beginInsertRows({}, old, count - 1);
        lines_.resize(std::size_t(count), emptyLine());
        if (!bulk_)
            endInsertRows();
    } else {
        if (!bulk_)
            beginRemoveRows({}, count, old - 1);
        lines_.resize(std::size_t(count));
        if (!bulk_)
            endRemoveRows();
    }
}

void CellPadModel::setColumnCount(int count) {
    if (count == columns_)
        return;
    const int old = columns_;
    if (!bulk_) {
        if (count > old)
            beginInsertColumns({}, old, count - 1);
        else
            beginRemoveColumns({}, count, old - 1);
    }
    columns_ = count;
    titles_.resize(std::size_t(count));
    alignments_.resize(std::size_t(count), kLeft);
    for (Line& line : lines_) {
        line.texts.resize(std::size_t(count));
        for (int column = count; column < old; ++column) {
            line.pictures.remove(column);
            line.colours.remove(column);
        }
    }
    if (!bulk_) {
        if (count > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }
}

void CellPadModel::removeLine(int line) {
    if (!bulk_)
        beginRemoveRows({}, line, line);
    lines_.erase(lines_.begin() + line);
    if (!bulk_)
        endRemoveRows();
}

void CellPadModel::clearCells() {
    if (!bulk_)
        beginResetModel();
    for (Line& line : lines_)
        line = emptyLine();
    for (QString& title : titles_)
        title.clear();
    if (!bulk_)
        endResetModel();
}

void CellPadModel::cellChanged(int line, int column, int role) {
    if (!bulk_) {
        const QModelIndex cell = index(line, column);
        emit dataChanged(cell, cell, {role});
    }
}

void CellPadModel::setText(int line, int column, const QString& text) {
    QString& cell = lines_[std::size_t(line)].texts[std::size_t(column)];
    if (cell == text)
        return;
    cell = text;
    cellChanged(line, column, Qt::DisplayRole);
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
        if (!lines_.empty())
            emit dataChanged(index(0, column), index(int(lines_.size()) - 1, column),
                             {Qt::TextAlignmentRole});
    }
}

void CellPadModel::setPicture(int line, int column, const QPixmap& picture) {
    if (picture.isNull())
        lines_[std::size_t(line)].pictures.remove(column);
    else
        lines_[std::size_t(line)].pictures.insert(column, picture);
    cellChanged(line, column, Qt::DecorationRole);
}

void CellPadModel::setColour(int line, int column, const QColor& colour) {
    if (colour.isValid())
        lines_[std::size_t(line)].colours.insert(column, colour);
    else
        lines_[std::size_t(line)].colours.remove(column);
    cellChanged(line, column, Qt::BackgroundRole);
}

void CellPadModel::setFixedColumns(int count) {
    fixedColumns_ = count;
    if (!bulk_ && !lines_.empty() && columns_ > 0)
        emit dataChanged(index(0, 0), index(int(lines_.size()) - 1, columns_ - 1), {Qt::BackgroundRole});
}

}  // namespace shell
