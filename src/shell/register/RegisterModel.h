#pragma once

#include "database/documents/DocumentHeader.h"
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>

namespace shell {

// The rows of a document register: column 0 marks the current row ("-->") and carries the
// colour of the row's state; the result's columns follow from column 1 on. Without rows the
// grid keeps one blank row. Headings and their alignment come from a format string
// ("  |<Rec. # |>Total Cost |..."; '<' left, '>' right). The result's first column is the
// document's record number; its last, FirstSaveStamp, the stamp of the document's first save,
// is kept aside, no column of the grid: together they name the document a row lists.
class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using StateColour = std::function<QColor(const QString& state)>;
    RegisterModel(StateColour colour, QObject* parent = nullptr);

    void setFormat(const QString& format);
    // The result's column (from 0) that holds the state letter.
    void setStateColumn(int column) { stateColumn_ = column; }
    // The state colours every cell of the row instead of the marker alone.
    void setColourWholeRow(bool wholeRow) { colourWholeRow_ = wholeRow; }
    void setRows(db::Recordset rows);
    void setCurrentRow(int row);

    bool hasRows() const { return !rows_.isEmpty(); }
    // The document the row lists (none but a record number 0 without rows).
    database::DocumentKey document(int row) const;
    // The shown text of a grid cell (grid columns, 0 being the marker).
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant value(int row, int column) const;
    // The result's columns that the grid shows: all but the stamp.
    int shownFields() const;

    StateColour colour_;
    db::Recordset rows_;
    QStringList headings_;
    QList<Qt::Alignment> alignments_;
    int stateColumn_ = -1;
    bool colourWholeRow_ = false;
    int currentRow_ = -1;
};

}  // namespace shell
