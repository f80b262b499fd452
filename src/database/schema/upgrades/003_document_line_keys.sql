-- A line of a receiving report, return or withdrawal is known by its document's record number
-- and its line number, so a document's lines cannot be written twice. Existing lines are
-- numbered 1, 2, ... in their document's line order, lines saved without a number last. The
-- tables are rebuilt with their rows (SQLite adds no primary key to a table in place).
CREATE TABLE tbInvRRDetailsKeyed (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5),
    NetCost NUMERIC(19,5),
    TotalNetCost NUMERIC(19,5),
    ExpirationDate TIMESTAMP,
    LotNumber VARCHAR(30),
    ListCost NUMERIC(19,5),
    Packing NUMERIC(19,5),
    Discount NUMERIC(19,5),
    Deal1 NUMERIC(19,5),
    Deal2 NUMERIC(19,5),
    VAT NUMERIC(19,5),
    VatInclusive SMALLINT DEFAULT 0,
    QtyOrdered NUMERIC(19,5),
    BackOrder NUMERIC(19,5),
    PORecordNumber INTEGER,
    POSequenceNumber INTEGER,
    FreeGoods SMALLINT DEFAULT 0,
    Donation SMALLINT DEFAULT 0,
    Regular SMALLINT DEFAULT 0,
    isADS SMALLINT DEFAULT 0,
    isTrans SMALLINT DEFAULT 0,
    AverageCost NUMERIC(19,5),
    CONSTRAINT pkInvRRDetails PRIMARY KEY (RecordNumber, LineNumber)
);

INSERT INTO tbInvRRDetailsKeyed (RecordNumber, LineNumber, ItemID, Quantity, NetCost,
    TotalNetCost, ExpirationDate, LotNumber, ListCost, Packing, Discount, Deal1, Deal2, VAT,
    VatInclusive, QtyOrdered, BackOrder, PORecordNumber, POSequenceNumber, FreeGoods, Donation,
    Regular, isADS, isTrans, AverageCost)
SELECT RecordNumber,
    ROW_NUMBER() OVER (PARTITION BY RecordNumber ORDER BY LineNumber NULLS LAST),
    ItemID, Quantity, NetCost, TotalNetCost, ExpirationDate, LotNumber, ListCost, Packing,
    Discount, Deal1, Deal2, VAT, VatInclusive, QtyOrdered, BackOrder, PORecordNumber,
    POSequenceNumber, FreeGoods, Donation, Regular, isADS, isTrans, AverageCost
FROM tbInvRRDetails;

DROP TABLE tbInvRRDetails;

ALTER TABLE tbInvRRDetailsKeyed RENAME TO tbInvRRDetails;

CREATE INDEX ixInvRRDetailsItem ON tbInvRRDetails (ItemID);

CREATE INDEX ixInvRRDetailsPO ON tbInvRRDetails (PORecordNumber, POSequenceNumber);

CREATE TABLE tbInvWithdrawDetailsKeyed (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5),
    UnitCost NUMERIC(19,5),
    ForRetail VARCHAR(1),
    isADS SMALLINT DEFAULT 0,
    ExpiryDate TIMESTAMP,
    isTrans SMALLINT DEFAULT 0,
    CONSTRAINT pkInvWithdrawDetails PRIMARY KEY (RecordNumber, LineNumber)
);

INSERT INTO tbInvWithdrawDetailsKeyed (RecordNumber, LineNumber, ItemID, Quantity, UnitCost,
    ForRetail, isADS, ExpiryDate, isTrans)
SELECT RecordNumber,
    ROW_NUMBER() OVER (PARTITION BY RecordNumber ORDER BY LineNumber NULLS LAST),
    ItemID, Quantity, UnitCost, ForRetail, isADS, ExpiryDate, isTrans
FROM tbInvWithdrawDetails;

DROP TABLE tbInvWithdrawDetails;

ALTER TABLE tbInvWithdrawDetailsKeyed RENAME TO tbInvWithdrawDetails;
