-- Receiving reports (SummaryCode "PU") and returns to suppliers ("RS"), one record-number
-- sequence for both. Status null = open, 'P' = posted. RRNumber reads "New" until posting.
CREATE TABLE tbInvRRHeader (
    RecordNumber INTEGER NOT NULL PRIMARY KEY,
    SummaryCode VARCHAR(2) NOT NULL,
    RRNumber VARCHAR(20),
    TransNum VARCHAR(20),
    LocationID VARCHAR(10),
    SupplierID VARCHAR(10),
    TransDate TIMESTAMP,
    PONumber VARCHAR(20),
    PORecordNumber INTEGER,
    PU_ID INTEGER,
    InvoiceDate TIMESTAMP,
    PODate TIMESTAMP,
    RIVDate TIMESTAMP,
    RIVNumber VARCHAR(20),
    RequisitionerUserID VARCHAR(20),
    Remarks VARCHAR(255),
    DeliveryNum VARCHAR(20),
    DeliveryDate TIMESTAMP,
    EmergencyPurchase SMALLINT DEFAULT 0,
    CorrectionEntry SMALLINT DEFAULT 0,
    Status VARCHAR(1)
);

-- The register lists the open documents of a kind by location; the pickers and ledgers find
-- documents by number, supplier and purchase order.
CREATE INDEX ixInvRRHeaderOpen ON tbInvRRHeader (SummaryCode, Status, LocationID);

CREATE INDEX ixInvRRHeaderTransNum ON tbInvRRHeader (TransNum);

CREATE INDEX ixInvRRHeaderSupplier ON tbInvRRHeader (SupplierID, TransDate);

CREATE INDEX ixInvRRHeaderPO ON tbInvRRHeader (PORecordNumber);

-- Lines of a receiving report or return, rewritten as a whole at each save. Lines of a
-- correction entry are stored negative. Packing may hold decimals at some sites.
-- LineNumber (1, 2, ... in the order entered) is not named by the documents' statements:
-- the saving code writes it so that the lines read back in grid order.
CREATE TABLE tbInvRRDetails (
    RecordNumber INTEGER NOT NULL,
    LineNumber INTEGER,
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
    AverageCost NUMERIC(19,5)
);

CREATE INDEX ixInvRRDetailsRecord ON tbInvRRDetails (RecordNumber, LineNumber);

CREATE INDEX ixInvRRDetailsItem ON tbInvRRDetails (ItemID);

CREATE INDEX ixInvRRDetailsPO ON tbInvRRDetails (PORecordNumber, POSequenceNumber);

-- Receiving lines tagged for conversion into another item after posting; Status null until
-- converted, then 'P'. Only RecordNumber, ReceivingItem and Status are named by the documents'
-- statements: the other columns are those the tagging procedure stores and the conversion
-- list returns (source item and location, quantities and costs of both items, user).
CREATE TABLE tbinvItemTransfer (
    RecordNumber INTEGER NOT NULL,
    SourceItem VARCHAR(20),
    ReceivingItem VARCHAR(20),
    SourceLocation VARCHAR(10),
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

CREATE INDEX ixinvItemTransferRecord ON tbinvItemTransfer (RecordNumber);

-- The stock ledger: one row per movement of an item at a location. SummaryCode "PU", "RT",
-- "PC", "CC" add to the balance, "WD", "RS", "PH", "CS" take from it, "AD" (count) and "CM"
-- (credit-memo adjustment) count 0. Balance is on hand after the row.
-- StockCardID is not named by the documents' statements: it identifies a row, so that the
-- running-balance update can order rows of one moment and rewrite each one. Writers take it
-- with db::nextNumber(connection, "tbInvStockCard", "StockCardID") inside their transaction.
CREATE TABLE tbInvStockCard (
    StockCardID BIGINT NOT NULL PRIMARY KEY,
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    TransDate TIMESTAMP NOT NULL,
    Quantity NUMERIC(19,5),
    RefNum VARCHAR(20),
    ItemType VARCHAR(1),
    SummaryCode VARCHAR(2) NOT NULL,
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

-- The stock card of an item and the balance rule read by location, item and date; the
-- issuance and sales reports read a location's rows of a period; postings find their rows
-- by receiving report.
CREATE INDEX ixInvStockCardItem ON tbInvStockCard (LocationID, ItemID, TransDate);

CREATE INDEX ixInvStockCardPeriod ON tbInvStockCard (LocationID, TransDate, SummaryCode);

CREATE INDEX ixInvStockCardRR ON tbInvStockCard (RRecordNumber);
