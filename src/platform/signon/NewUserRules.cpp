/*
 * Checks a new user's fields against what sign-on can accept. The checks run in a fixed order and
 * return only the first problem, each carrying the field to point at and a message naming the
 * value. nameParts splits a "LAST, FIRST" name and is also used by the name check. Password checks
 * and the mismatch message are kept separate, so a window can ask for them on their own.
 */
#include "platform/signon/NewUserRules.h"

namespace signon {

namespace {

NewUserProblem problem(NewUserProblem::Field field, const QString& message) { return {field, message}; }

}  // namespace

std::optional<NewUserProblem> newUserProblem(const QString& employeeCode, const QString& employeeName,
                                             const QString& departmentCode) {
    using Field = NewUserProblem::Field;
    // Order: code empty, code too long, name empty, name without a last part, name too long,
    // department unknown.
    if (employeeCode.isEmpty())
        return problem(Field::EmployeeCode,
                       QStringLiteral("The employee code is empty. Type the code the user signs on with."));
    // Length counts QString units: a 21-character code gives "has 21 characters; sign-on takes at
    // most 20".
    if (employeeCode.size() > kEmployeeCodeLength)
        return problem(Field::EmployeeCode,
                       QStringLiteral("The employee code %1 has %2 characters; sign-on takes at most %3.")
                           .arg(employeeCode)
                           .arg(employeeCode.size())
                           .arg(kEmployeeCodeLength));
    if (employeeName.isEmpty())
        return problem(Field::EmployeeName,
                       QStringLiteral("The employee name is empty. Type the user's name as the audit log "
                                      "and the reports show it."));
    // The name needs a comma and a non-blank part before it: " , JUAN" is refused, while "DELA
    // CRUZ," passes with an empty first name.
    if (!employeeName.contains(QLatin1Char(',')) || nameParts(employeeName).last.isEmpty())
        return problem(Field::EmployeeName,
                       QStringLiteral("The employee name %1 has no last name before a comma. Type it as "
                                      "LAST, FIRST (for example DELA CRUZ, JUAN), so that a search by last "
                                      "name finds the user.")
                           .arg(employeeName));
    // The length counts the whole name, including the comma and spaces.
    if (employeeName.size() > kEmployeeNameLength)
        return problem(Field::EmployeeName, QStringLiteral("The employee name has %1 characters; at most %2 fit.")
                                                .arg(employeeName.size())
                                                .arg(kEmployeeNameLength));
    // Only the two known department codes pass; an empty code is shown as "(empty)" so the message
    // still reads.
    if (departmentCode != kAdministratorDepartment && departmentCode != kInventoryDepartment)
        return problem(Field::Department,
                       QStringLiteral("The department %1 is not known. Use %2 for an administrator (every "
                                      "right and User Settings) or %3 for inventory staff.")
                           .arg(departmentCode.isEmpty() ? QStringLiteral("(empty)") : departmentCode,
                                kAdministratorDepartment, kInventoryDepartment));
    return std::nullopt;
}

// The name is split at the first comma only: "DELA CRUZ, JUAN, JR" gives last "DELA CRUZ" and
// first "JUAN, JR".
NameParts nameParts(const QString& employeeName) {
    const qsizetype comma = employeeName.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {employeeName.trimmed(), QString()};
    return {employeeName.left(comma).trimmed(), employeeName.mid(comma + 1).trimmed()};
}

// Only an empty password is refused; any non-empty text, even spaces alone, passes.
std::optional<NewUserProblem> newPasswordProblem(const QString& password) {
    if (password.isEmpty())
        return problem(NewUserProblem::Field::Password,
                       QStringLiteral("The password is empty. Choose a password to sign on with."));
    return std::nullopt;
}

QString passwordsDifferMessage() {
    return QStringLiteral("The password and its confirmation differ. Type the same password twice.");
}

}  // namespace signon
