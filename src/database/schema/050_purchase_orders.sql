-- Purchase orders. OrderStatus 'U' unprocessed, 'P' complete, 'B' with back order, kept by
-- the database procedures. The header's columns follow the saving procedure's parameters:
-- TotalCost (returned as Amount), isVat, isAccredited, isDelivered, ProcurementID,
-- CurrencyID (0 = home currency), Discount (whole percent), isEP (emergency purchase),
-- EmployeeID (who entered it). isPrinted = 1 once printed under the reprint setting.
-- A PO number is used once.
CREATE TABLE tbInvPOHeader (
    RecordNumber INTEGER NOT NULL PRIMARY KEY,
    PONumber VARCHAR(20),
    SupplierID VARCHAR(10),
    OrderDate TIMESTAMP,
    LocationID VARCHAR(10),
    Requisitioner VARCHAR(20),
    RIVNumber VARCHAR(20),
    RIVDate TIMESTAMP,
    TotalCost NUMERIC(19,5),
    Remarks VARCHAR(255),
    TermsID INTEGER,
    CancelDate TIMESTAMP,
    Footer VARCHAR(255),
    isVat SMALLINT DEFAULT 0,
    isAccredited SMALLINT DEFAULT 0,
    isDelivered SMALLINT DEFAULT 0,
    ProcurementID INTEGER,
    CurrencyID INTEGER DEFAULT 0,
    Discount NUMERIC(19,5),
    isEP SMALLINT DEFAULT 0,
    InvoiceNumber VARCHAR(20),
    EmployeeID VARCHAR(20),
    OrderStatus VARCHAR(1),
    isPrinted SMALLINT DEFAULT 0
);

CREATE UNIQUE INDEX uxInvPOHeaderPONumber ON tbInvPOHeader (PONumber);

CREATE INDEX ixInvPOHeaderList ON tbInvPOHeader (LocationID, OrderStatus);

CREATE INDEX ixInvPOHeaderSupplier ON tbInvPOHeader (SupplierID, OrderDate);

-- Lines of a purchase order. SequenceNumber numbers the lines of one order (a receiving line
-- names the order line it delivers by PORecordNumber and POSequenceNumber); it is not named by
-- the order's statements, the line-saving procedure gives it. Quantity is in packs, UnitCost
-- the cost of one pack (returned as ListCost), TotalCost the line total. MinimumOrAverage
-- marks a quantity from the minimum-stock computation. RIVRecordNumber and RIVItemID link the
-- requisition line the order line came from; RePONumber the re-order that took over a
-- back-ordered line. OrderStatus: null or 'U' open, 'B' back-ordered, 'X' held by an open
-- receiving report, 'P' received. Packing may hold decimals at some sites.
CREATE TABLE tbInvPODetails (
    RecordNumber INTEGER NOT NULL,
    SequenceNumber INTEGER NOT NULL,
    PONumber VARCHAR(20),
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5),
    Packing NUMERIC(19,5),
    DownTime NUMERIC(19,5),
    MinStock NUMERIC(19,5),
    AvgCons NUMERIC(19,5),
    OnHand NUMERIC(19,5),
    StartDate TIMESTAMP,
    EndDate TIMESTAMP,
    UnitCost NUMERIC(19,5),
    TotalCost NUMERIC(19,5),
    MinimumOrAverage SMALLINT DEFAULT 0,
    LocationID VARCHAR(10),
    Free NUMERIC(19,5),
    RIVNumber VARCHAR(20),
    UnitOfMeasureID INTEGER,
    RIVRecordNumber INTEGER,
    RIVItemID VARCHAR(20),
    Discount NUMERIC(19,5),
    NetAmount NUMERIC(19,5),
    WithVAT VARCHAR(1),
    BackOrder NUMERIC(19,5),
    QuantityRecv NUMERIC(19,5),
    OrderStatus VARCHAR(1),
    RePONumber INTEGER,
    PRIMARY KEY (RecordNumber, SequenceNumber)
);

CREATE INDEX ixInvPODetailsPONumber ON tbInvPODetails (PONumber, ItemID);

CREATE INDEX ixInvPODetailsItem ON tbInvPODetails (ItemID);

CREATE INDEX ixInvPODetailsRIV ON tbInvPODetails (RIVRecordNumber);

-- Free goods of a purchase order, found by the order's record number.
CREATE TABLE tbInvPOFree (
    PORecordNumber INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5),
    PONumber VARCHAR(20),
    TotalCost NUMERIC(19,5)
);

CREATE INDEX ixInvPOFreeRecord ON tbInvPOFree (PORecordNumber);
