-- Site settings: one row for the whole installation, read at start-up.
-- Flags are 0/1; a null column reads as empty text or 0.
CREATE TABLE tbHospitalInfo (
    Company VARCHAR(100),
    Address1 VARCHAR(200),
    POMonthsToDeliver NUMERIC(19,5),
    MinimumOrAverage SMALLINT,
    isPOEntered SMALLINT,
    isWDNumberEntered SMALLINT,
    isWDPerLocation SMALLINT,
    isPORePrint SMALLINT,
    isListCost SMALLINT,
    VAT NUMERIC(19,5),
    ClientName VARCHAR(10),
    SSL NUMERIC(19,5)
);

-- The suite's sign-on table. DepartmentID "4" or "00" gives department access.
CREATE TABLE Password.tbPasswordMain (
    EmployeeCode VARCHAR(20) NOT NULL PRIMARY KEY,
    EmployeeName VARCHAR(100) NOT NULL,
    DepartmentID VARCHAR(10),
    PasswordHash VARCHAR(255),
    FailedAttempts INTEGER NOT NULL DEFAULT 0,
    LockedUntil TIMESTAMP
);

-- Menu rights of one user (UserID = employee code), one flag per right in the order that
-- numbers them 1 to 29; POSuffix is the user's purchase-order suffix.
CREATE TABLE tbInvUserSettings (
    UserID VARCHAR(20) NOT NULL PRIMARY KEY,
    isPOTransaction SMALLINT DEFAULT 0,
    isPODelete SMALLINT DEFAULT 0,
    isPU SMALLINT DEFAULT 0,
    isWD SMALLINT DEFAULT 0,
    isRT SMALLINT DEFAULT 0,
    isAD SMALLINT DEFAULT 0,
    isMaster SMALLINT DEFAULT 0,
    isMasterIPM SMALLINT DEFAULT 0,
    isMasterOPM SMALLINT DEFAULT 0,
    isMasterLC SMALLINT DEFAULT 0,
    isMasterAC SMALLINT DEFAULT 0,
    isMasterPacking SMALLINT DEFAULT 0,
    isLocation SMALLINT DEFAULT 0,
    isLocationIPM SMALLINT DEFAULT 0,
    isLocationOPM SMALLINT DEFAULT 0,
    isLocationIPP SMALLINT DEFAULT 0,
    isLocationOPP SMALLINT DEFAULT 0,
    isLocationTable SMALLINT DEFAULT 0,
    isSupplierTable SMALLINT DEFAULT 0,
    isProdClassTable SMALLINT DEFAULT 0,
    isTermsTable SMALLINT DEFAULT 0,
    isUOMTable SMALLINT DEFAULT 0,
    isUpdateIPP SMALLINT DEFAULT 0,
    isUpdateOPP SMALLINT DEFAULT 0,
    isRecomputeInvBalance SMALLINT DEFAULT 0,
    isUpdateStockCardBalance SMALLINT DEFAULT 0,
    isSystemSettings SMALLINT DEFAULT 0,
    isRIV SMALLINT DEFAULT 0,
    isRIVDelete SMALLINT DEFAULT 0,
    POSuffix VARCHAR(1)
);

-- Report rights of one user, numbered 0 to 23 in column order.
CREATE TABLE tbInvUserSettingsReport (
    UserID VARCHAR(20) NOT NULL PRIMARY KEY,
    isStockCard SMALLINT DEFAULT 0,
    isMILByLoc SMALLINT DEFAULT 0,
    isMILCon SMALLINT DEFAULT 0,
    isMILBir SMALLINT DEFAULT 0,
    isPSL SMALLINT DEFAULT 0,
    isForOrder SMALLINT DEFAULT 0,
    isSumOfIssuance SMALLINT DEFAULT 0,
    isPriceList SMALLINT DEFAULT 0,
    isFormRep SMALLINT DEFAULT 0,
    isExpiringDrugs SMALLINT DEFAULT 0,
    isInvMon SMALLINT DEFAULT 0,
    isSumOfSales SMALLINT DEFAULT 0,
    isPrintInv SMALLINT DEFAULT 0,
    isPrintRR SMALLINT DEFAULT 0,
    isPrintMRIS SMALLINT DEFAULT 0,
    isPrintReturn SMALLINT DEFAULT 0,
    isRepOnCor SMALLINT DEFAULT 0,
    isPrintPIP SMALLINT DEFAULT 0,
    isPrintPC SMALLINT DEFAULT 0,
    isPrintPRRep SMALLINT DEFAULT 0,
    isUnPORep SMALLINT DEFAULT 0,
    isPRQuery SMALLINT DEFAULT 0,
    isRepDiscSup SMALLINT DEFAULT 0,
    isRepListRR SMALLINT DEFAULT 0
);

-- The locations a user may work in: one row per pair.
CREATE TABLE tbInvUserLocation (
    UserID VARCHAR(20) NOT NULL,
    LocationID VARCHAR(10) NOT NULL,
    PRIMARY KEY (UserID, LocationID)
);
