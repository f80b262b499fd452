#pragma once

#include <QString>

namespace business {

// One employee looked up by code, and, apart from it, the site's default receiving and
// validating officers. Reads only, always on the signed-on connection; a database failure
// reaches the caller unchanged.
class clsEmployee {
public:
    // Default officers (GetDefaultEmployee).
    QString ValidatingOfficerID;
    QString ReceivingOfficerID;
    // The employee last found by Search.
    QString CompleteName;
    QString EmployeeID;
    QString MiddleName;
    QString FirstName;
    QString LastName;
    // Default officers' names.
    QString ValidatingOfficer;
    QString ReceivingOfficer;

    // Looks one employee up. Found: fills the found-employee members (EmployeeID is the code as
    // passed) and returns true; else empties them and returns false. The officers stay.
    bool Search(const QString& strEmployeeID);
    // Loads the two default officers; an officer with no record keeps its previous values.
    void GetDefaultEmployee();
};

}  // namespace business
