#pragma once

#include <QString>

namespace database {

// An employee's full name, "LAST, FIRST MIDDLE", from the columns of tbInvEmployee under the
// given alias (e.g. "e"); empty name parts are left out.
inline QString employeeNameExpression(const QString& alias) {
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("TRIM(COALESCE(%1LastName, '') || "
                          "CASE WHEN COALESCE(%1FirstName, '') = '' THEN '' ELSE ', ' || %1FirstName END || "
                          "CASE WHEN COALESCE(%1MiddleName, '') = '' THEN '' ELSE ' ' || %1MiddleName END)")
        .arg(a);
}

}  // namespace database
