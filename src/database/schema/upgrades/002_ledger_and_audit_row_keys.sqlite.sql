-- Stock-card and audit rows take their keys from the database (an INTEGER PRIMARY KEY is the
-- row id), so that writers never queue behind a numbering lock. The stock card also accepts
-- only the known summary codes. SQLite changes neither a key nor a check in place: the two
-- tables are rebuilt with their rows and indexes.
CREATE TABLE tbInvStockCardRekeyed (
    StockCardID INTEGER PRIMARY KEY,
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    Quantity NUMERIC(19,5),
    RefNum VARCHAR(20),
    ItemType VARCHAR(1),
    SummaryCode VARCHAR(2) NOT NULL CONSTRAINT ckInvStockCardSummaryCode
        CHECK (SummaryCode IN ('PU', 'RT', 'PC', 'CC', 'WD', 'RS', 'PH', 'CS', 'AD', 'CM')),
    NetCost NUMERIC(19,5),
    Consumption_Date TIMESTAMP,
    UserID VARCHAR(20),
    TargetLocationID VARCHAR(10),
    Balance NUMERIC(19,5),
    RRecordNumber INTEGER,
    Amount NUMERIC(19,5),
    LotNumber VARCHAR(30),
    Packing NUMERIC(19,5)
);

INSERT INTO tbInvStockCardRekeyed (StockCardID, LocationID, ItemID, TransDate, Quantity, RefNum,
    ItemType, SummaryCode, NetCost, Consumption_Date, UserID, TargetLocationID, Balance,
    RRecordNumber, Amount, LotNumber, Packing)
SELECT StockCardID, LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, SummaryCode,
    NetCost, Consumption_Date, UserID, TargetLocationID, Balance, RRecordNumber, Amount,
    LotNumber, Packing
FROM tbInvStockCard;

DROP TABLE tbInvStockCard;

ALTER TABLE tbInvStockCardRekeyed RENAME TO tbInvStockCard;

CREATE INDEX ixInvStockCardItem ON tbInvStockCard (LocationID, ItemID, TransDate);

CREATE INDEX ixInvStockCardPeriod ON tbInvStockCard (LocationID, TransDate, SummaryCode);

CREATE INDEX ixInvStockCardRR ON tbInvStockCard (RRecordNumber);

CREATE TABLE tbInvUserLogRekeyed (
    LogID INTEGER PRIMARY KEY,
    LogDate TIMESTAMP NOT NULL,
    EmployeeCode VARCHAR(20) NOT NULL,
    ModuleName VARCHAR(30) NOT NULL,
    ActionText VARCHAR(255) NOT NULL
);

INSERT INTO tbInvUserLogRekeyed (LogID, LogDate, EmployeeCode, ModuleName, ActionText)
SELECT LogID, LogDate, EmployeeCode, ModuleName, ActionText FROM tbInvUserLog;

DROP TABLE tbInvUserLog;

ALTER TABLE tbInvUserLogRekeyed RENAME TO tbInvUserLog;

CREATE INDEX ixInvUserLogDate ON tbInvUserLog (LogDate);

CREATE INDEX ixInvUserLogEmployee ON tbInvUserLog (EmployeeCode, LogDate);
