#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
}

namespace report {

// A report file may take its data from a procedure of the program by name (FORMAT.md). The
// program says at start which procedures those are; until then no such report can be read.
using ProcedureReader =
    std::function<db::Recordset(db::Connection& connection, const QString& name, const QVariantList& arguments)>;
void setProcedureReader(ProcedureReader reader);

db::Recordset readProcedure(db::Connection& connection, const QString& name, const QVariantList& arguments);

}  // namespace report
