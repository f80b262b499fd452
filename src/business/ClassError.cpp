#include "business/ClassError.h"

#include "platform/core/Error.h"

#include <QHash>

namespace business {

namespace {
// The program's message table: it has no entries.
const QHash<int, QString>& messageTable() {
    static const QHash<int, QString> table;
    return table;
}
}  // namespace

QString GetErrorString(int errorNumber) {
    return messageTable().value(errorNumber, QStringLiteral("An unknown error has occurred!"));
}

void RaiseError(int errorNumber, const QString& source) {
    throw inv::Error(kComponentErrorBase + errorNumber, source, GetErrorString(errorNumber));
}

}  // namespace business
