-- Withdrawals (transfers from LocationID to TargetLocationID). Status null = open,
-- 'P' = posted. TransNum is not unique: a correction entry carries the number it corrects.
CREATE TABLE tbInvWithdrawHeader (
    RecordNumber INTEGER NOT NULL PRIMARY KEY,
    LocationID VARCHAR(10),
    TargetLocationID VARCHAR(10),
    TransDate TIMESTAMP,
    TransNum VARCHAR(20),
    CorrectionEntry SMALLINT DEFAULT 0,
    Status VARCHAR(1)
);

CREATE INDEX ixInvWithdrawHeaderOpen ON tbInvWithdrawHeader (Status, LocationID);

CREATE INDEX ixInvWithdrawHeaderTransNum ON tbInvWithdrawHeader (TransNum);

-- Lines of a withdrawal, rewritten as a whole at each save; negative in a correction entry.
-- ForRetail 'Y' or 'N'. ExpiryDate null for no date.
-- LineNumber (1, 2, ... in the order entered) is not named by the documents' statements:
-- the saving code writes it so that the lines read back in grid order.
CREATE TABLE tbInvWithdrawDetails (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5),
    UnitCost NUMERIC(19,5),
    ForRetail VARCHAR(1),
    isADS SMALLINT DEFAULT 0,
    ExpiryDate TIMESTAMP,
    isTrans SMALLINT DEFAULT 0
);

CREATE INDEX ixInvWithdrawDetailsRecord ON tbInvWithdrawDetails (RecordNumber, LineNumber);

-- Withdrawal lines tagged for conversion at posting; Status null until converted, then 'P'.
-- RecordNumber is the withdrawal's record number (held as a number, so no blanks to trim).
-- Only RecordNumber, ReceivingItem and Status are named by the documents' statements: the
-- other columns are those the tagging procedure stores and the conversion list returns.
CREATE TABLE tbinvWDItemTransfer (
    RecordNumber INTEGER NOT NULL,
    SourceItem VARCHAR(20),
    ReceivingItem VARCHAR(20),
    SourceLocation VARCHAR(10),
    TargetLocation VARCHAR(10),
    TransDate TIMESTAMP,
    QtyTransferred NUMERIC(19,5),
    QtyReceived NUMERIC(19,5),
    ListCostSource NUMERIC(19,5),
    ListCostRec NUMERIC(19,5),
    AveCostSource NUMERIC(19,5),
    AveCostRec NUMERIC(19,5),
    UserID VARCHAR(20),
    Status VARCHAR(1)
);

CREATE INDEX ixinvWDItemTransferRecord ON tbinvWDItemTransfer (RecordNumber);

-- Department requests for stock: waiting while Status is null, 'P' once a withdrawal made
-- from the request is saved (with ProcessDate and ProcessBy). Only DocumentNumber, Status,
-- ProcessDate and ProcessBy are named by the documents' statements: the other columns are
-- those the request procedures return as the request's header (the location that issues,
-- the requesting location, date, requester, remarks). The request lines are kept apart.
CREATE TABLE tbInvWithDrawRequest (
    DocumentNumber VARCHAR(20) NOT NULL PRIMARY KEY,
    LocationID VARCHAR(10),
    TargetLocationID VARCHAR(10),
    TransDate TIMESTAMP,
    RequestedBy VARCHAR(20),
    Remarks VARCHAR(255),
    Status VARCHAR(1),
    ProcessDate TIMESTAMP,
    ProcessBy VARCHAR(20)
);

CREATE INDEX ixInvWithDrawRequestStatus ON tbInvWithDrawRequest (Status, TransDate);

-- Physical counts and credit-memo adjustments: one row per save, never updated. The
-- correction report reads a location's rows by document number.
CREATE TABLE tbInvAdjustment (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    TransNum VARCHAR(20),
    TransDate TIMESTAMP,
    OldBalance NUMERIC(19,5),
    NewBalance NUMERIC(19,5),
    AverageCost NUMERIC(19,5),
    CorrectionDate TIMESTAMP,
    UserID VARCHAR(20),
    ExpiryDate TIMESTAMP
);

CREATE INDEX ixInvAdjustmentDocument ON tbInvAdjustment (LocationID, TransNum);

CREATE INDEX ixInvAdjustmentItem ON tbInvAdjustment (LocationID, ItemID, TransDate);
