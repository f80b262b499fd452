#pragma once

#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace shell {

// A read-only grid model over a recordset: what a grid "bound to the result" shows. Headers are
// the recordset's captions unless set. With a flex grid's format text (GridFormat.h) the headings,
// alignments and cell texts follow it, and the columns it names are there without rows too.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRecordset(db::Recordset recordset);
    void clear() { setRecordset(db::Recordset()); }
    const db::Recordset& recordset() const { return recordset_; }
    void setHeaders(const QStringList& headers);
    void setFormat(const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    db::Recordset recordset_;
    QStringList headers_;
    QList<Qt::Alignment> alignments_;  // set by a format text
};

}  // namespace shell
