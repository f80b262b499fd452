#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

// The field names of a result, found ignoring case (PostgreSQL reports unquoted names folded
// to lower case). Rows are read field by field by name, so the lookup allocates nothing for the
// usual narrow result.
class FieldNames {
public:
    FieldNames() = default;
    explicit FieldNames(QStringList names);

    // -1 when there is no such field.
    int indexOf(const QString& name) const;
    const QStringList& names() const { return names_; }
    int count() const { return int(names_.size()); }

private:
    QStringList names_;
    QHash<QString, int> indexByLowerName_;  // for wide results only
};

}  // namespace db
