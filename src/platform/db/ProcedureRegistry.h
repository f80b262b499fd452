#pragma once

#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>

namespace db {

class Connection;

// The database's procedures, by name (case-insensitive). Each runs on the caller's
// connection, inside the caller's transaction when there is one.
class ProcedureRegistry {
public:
    using Procedure = std::function<Recordset(Connection&, const QVariantList& args)>;

    static ProcedureRegistry& instance();
    void add(const QString& name, Procedure procedure);
    Procedure find(const QString& name) const;
    QStringList names() const;

private:
    QHash<QString, Procedure> procedures_;
    QHash<QString, QString> namesByKey_;
};

}  // namespace db
