-- Report work tables: each refill empties the table and fills it for one report, which then
-- reads it. They hold no key.

-- Master inventory lists. The program itself writes LocationID, ItemID, QuantityOut (what
-- left the location in the period) and OnHand. The other columns are those the list-filling
-- procedures evidently need for the reports: the item's names, generic and classifications,
-- supplier, unit and packing, the period's opening balance and receipts, costs and value,
-- and the formulary path (Node_Key) by which the formulary list is ordered.
CREATE TABLE tbInvRptMasterInvList (
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    ItemName VARCHAR(100),
    ItemDesc VARCHAR(200),
    GenericName VARCHAR(100),
    ClassificationName VARCHAR(100),
    Node_Key VARCHAR(50),
    ItemClassificationName VARCHAR(50),
    SupplierID VARCHAR(10),
    SupplierName VARCHAR(100),
    UnitOfMeasure VARCHAR(50),
    Packing NUMERIC(19,5),
    BeginningBalance NUMERIC(19,5),
    QuantityIn NUMERIC(19,5),
    QuantityOut NUMERIC(19,5),
    OnHand NUMERIC(19,5),
    AverageCost NUMERIC(19,5),
    ListCost NUMERIC(19,5),
    TotalCost NUMERIC(19,5)
);

CREATE INDEX ixInvRptMasterInvListItem ON tbInvRptMasterInvList (LocationID, ItemID);

-- Issuance summaries: one row per withdrawal row of the stock card, filed under the location
-- that received it; AverageCost is the withdrawal's unit cost.
CREATE TABLE tbInvRptIssuance (
    LocationID VARCHAR(10),
    ItemID VARCHAR(20),
    AverageCost NUMERIC(19,5),
    Quantity NUMERIC(19,5),
    TransNum VARCHAR(20),
    TransDate TIMESTAMP
);

-- Formulary lists: one row per active item of a location. Depending on the report, OnHand and
-- AverageCost hold the quantity and average cost or the in-patient and out-patient prices.
CREATE TABLE tbInvRptFormulary (
    ItemID VARCHAR(20),
    ItemName VARCHAR(100),
    ItemDesc VARCHAR(200),
    OnHand NUMERIC(19,5),
    AverageCost NUMERIC(19,5),
    GenericName VARCHAR(100),
    ClassificationName VARCHAR(100),
    ListCost NUMERIC(19,5),
    Packing NUMERIC(19,5)
);

-- Price lists: one row per active item of a location.
CREATE TABLE tbInvRptPriceList (
    ItemID VARCHAR(20),
    ItemName VARCHAR(100),
    ItemDesc VARCHAR(200),
    OnHand NUMERIC(19,5),
    PriceOut NUMERIC(19,5),
    PriceIn NUMERIC(19,5),
    ItemClassification VARCHAR(50),
    Listcost NUMERIC(19,5),
    MarkupIn NUMERIC(19,5),
    MarkupOut NUMERIC(19,5),
    Packing NUMERIC(19,5)
);

-- Months whose master inventory list of a location has been posted (read only).
CREATE TABLE tbInvPostedMasterInventoryList (
    LocationID VARCHAR(10) NOT NULL,
    StartDate TIMESTAMP NOT NULL,
    EndDate TIMESTAMP NOT NULL,
    PRIMARY KEY (LocationID, StartDate)
);
