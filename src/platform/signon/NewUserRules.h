#pragma once

#include <QString>
#include <optional>

namespace signon {

// What sign-on can accept of a user: the first administrator of a new database and the users
// that inventory-admin adds follow the same rules, so that nobody is created who could never
// sign on.
inline constexpr int kEmployeeCodeLength = 20;   // the sign-on window's field and the column
inline constexpr int kEmployeeNameLength = 100;

// The departments this program knows: "00" administrators (every right, User Settings) and "4"
// inventory staff.
inline const QString kAdministratorDepartment = QStringLiteral("00");
inline const QString kInventoryDepartment = QStringLiteral("4");

struct NewUserProblem {
    enum class Field { EmployeeCode, EmployeeName, Password, Department };
    Field field;
    QString message;  // says what is wrong and with which field
};

// A user's name is typed "LAST, FIRST" and kept whole as well as in its two parts, so that a
// search by last name finds the user.
struct NameParts {
    QString last;
    QString first;
};
// The parts of a name typed "LAST, FIRST", trimmed; without a comma the whole name is the last
// name.
NameParts nameParts(const QString& employeeName);

// The first problem with a new user's code, name ("LAST, FIRST") and department (code and name
// as they will be stored, already trimmed), or none.
std::optional<NewUserProblem> newUserProblem(const QString& employeeCode, const QString& employeeName,
                                             const QString& departmentCode);
// The problem with a new password, or none.
std::optional<NewUserProblem> newPasswordProblem(const QString& password);

// The message when the password and its confirmation differ.
QString passwordsDifferMessage();

}  // namespace signon
