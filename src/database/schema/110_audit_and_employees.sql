-- Audit log: one row per action written through sp_Inv_SaveUserLog.
CREATE TABLE tbInvUserLog (
    LogID BIGINT NOT NULL PRIMARY KEY,
    LogDate TIMESTAMP NOT NULL,
    EmployeeCode VARCHAR(20) NOT NULL,
    ModuleName VARCHAR(30) NOT NULL,
    ActionText VARCHAR(255) NOT NULL
);

CREATE INDEX ixInvUserLogDate ON tbInvUserLog (LogDate);

CREATE INDEX ixInvUserLogEmployee ON tbInvUserLog (EmployeeCode, LogDate);

-- The hospital's employees: requisitioners and signatories are picked from here.
CREATE TABLE tbInvEmployee (
    EmployeeID VARCHAR(20) NOT NULL PRIMARY KEY,
    LastName VARCHAR(50) NOT NULL,
    FirstName VARCHAR(50),
    MiddleName VARCHAR(50)
);

CREATE INDEX ixInvEmployeeName ON tbInvEmployee (LastName, FirstName);

-- Default signatories of the site: OfficerType 1 receiving officer, 2 validating officer.
CREATE TABLE tbInvDefaultOfficer (
    OfficerType SMALLINT NOT NULL PRIMARY KEY,
    EmployeeID VARCHAR(20) NOT NULL
);
