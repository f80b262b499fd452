/*
 * Keeps procedures in one process-wide registry keyed by the lower-cased name, with a second map
 * from that key back to the name as last added, so names() lists them as written.
 */
#include "platform/db/ProcedureRegistry.h"

namespace db {

ProcedureRegistry& ProcedureRegistry::instance() {
    static ProcedureRegistry registry;
    return registry;
}

void ProcedureRegistry::add(const QString& name, Procedure procedure) {
    procedures_.insert(name.toLower(), std::move(procedure));
    namesByKey_.insert(name.toLower(), name);
}

ProcedureRegistry::Procedure ProcedureRegistry::find(const QString& name) const {
    // An unknown name yields an empty std::function, which the caller must test before calling.
    return procedures_.value(name.toLower());
}

QStringList ProcedureRegistry::names() const { return namesByKey_.values(); }

}  // namespace db
