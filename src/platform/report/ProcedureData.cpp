/*
 * Keeps a single process-wide procedure reader: setProcedureReader replaces it and readProcedure
 * calls it. While none is installed, every read throws an error naming the procedure.
 */
#include "platform/report/ProcedureData.h"

#include "platform/core/Error.h"

namespace report {

namespace {

ProcedureReader& installed() {
    static ProcedureReader reader;
    return reader;
}

}  // namespace

void setProcedureReader(ProcedureReader reader) { installed() = std::move(reader); }

db::Recordset readProcedure(db::Connection& connection, const QString& name, const QVariantList& arguments) {
    if (!installed())
        throw inv::Error(-1, QStringLiteral("Report"), QStringLiteral("No procedure can be read: %1.").arg(name));
    return installed()(connection, name, arguments);
}

}  // namespace report
