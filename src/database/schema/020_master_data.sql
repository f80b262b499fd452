-- Reference tables (codes with a description and a status 'A' active / 'I' inactive, a null
-- status counting as active), suppliers, locations, the formulary and the item master.
-- Codes that the program numbers as "highest + 1" are keys here, so two workstations taking
-- the same number at once cannot both save it.

-- Foreign currencies of purchase orders; CurrencyID 0 is the home currency, never stored.
CREATE TABLE tbInvCurrency (
    CurrencyID INTEGER NOT NULL PRIMARY KEY,
    Currency VARCHAR(50),
    ValueInPeso NUMERIC(19,5)
);

CREATE TABLE tbInvUnitOfMeasure (
    UnitOfMeasureID INTEGER NOT NULL PRIMARY KEY,
    UnitOfMeasure VARCHAR(50),
    Status VARCHAR(1)
);

CREATE TABLE tbInvGroupType (
    GroupCode INTEGER NOT NULL PRIMARY KEY,
    GroupDescription VARCHAR(50),
    Status VARCHAR(1)
);

-- Discount card types.
CREATE TABLE tbPharmaCardType (
    CardTypeID INTEGER NOT NULL PRIMARY KEY,
    CardTypeName VARCHAR(50),
    Status VARCHAR(1)
);

-- Codes of the next four tables are texts holding a whole number; Active is the status.
CREATE TABLE tbInvCategory (
    CategoryID VARCHAR(10) NOT NULL PRIMARY KEY,
    Category VARCHAR(50),
    Active VARCHAR(1)
);

CREATE TABLE tbInvSubClass (
    SubClassID VARCHAR(10) NOT NULL PRIMARY KEY,
    SubClassDesc VARCHAR(50),
    Status VARCHAR(1)
);

CREATE TABLE tbInvLocationType (
    LocationTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    LocationType VARCHAR(50),
    Status VARCHAR(1)
);

CREATE TABLE tbInvBusinessType (
    BusinessTypeID VARCHAR(10) NOT NULL PRIMARY KEY,
    BusinessType VARCHAR(50),
    Status VARCHAR(1)
);

-- Item classifications: one-letter codes, ClassificationType "D" drug or "N" non-drug.
-- Starter = 1 marks the classification that the pick lists preselect.
CREATE TABLE tbInvClassification (
    ItemClassificationID VARCHAR(10) NOT NULL PRIMARY KEY,
    ItemClassificationName VARCHAR(50),
    Status VARCHAR(1),
    ClassificationType VARCHAR(1),
    Starter SMALLINT DEFAULT 0
);

-- Terms of payment.
CREATE TABLE tbInvTerms (
    TermsID INTEGER NOT NULL PRIMARY KEY,
    Terms VARCHAR(50),
    NoDays INTEGER,
    Status VARCHAR(1)
);

-- Suppliers; codes are digits only. SupplierType 'R' regular, 'O' outside, 'M' miscellaneous.
-- SSL (ceiling buffer) and POMonthsToDeliver (delivery time) are in months.
CREATE TABLE tbInvSupplier (
    SupplierID VARCHAR(10) NOT NULL PRIMARY KEY,
    SupplierName VARCHAR(100),
    Status VARCHAR(1),
    SupplierType VARCHAR(1),
    Address1 VARCHAR(50),
    Address2 VARCHAR(50),
    Address3 VARCHAR(50),
    TermsID INTEGER,
    TelNum VARCHAR(50),
    FreeGoods SMALLINT DEFAULT 0,
    isVAT SMALLINT DEFAULT 0,
    ContactPerson VARCHAR(100),
    SSL NUMERIC(19,5),
    POMonthsToDeliver NUMERIC(19,5)
);

CREATE INDEX ixInvSupplierName ON tbInvSupplier (SupplierName);

-- Locations (warehouses, dispensing areas, departments); codes are digits only.
-- IsWareHouse and isDispensingArea are inverted flags: 0 = yes, 1 or null = no.
-- WDCounter is the location's withdrawal document counter.
CREATE TABLE tbInvLocation (
    LocationID VARCHAR(10) NOT NULL PRIMARY KEY,
    Location VARCHAR(50),
    Status VARCHAR(1),
    IsWareHouse SMALLINT,
    isDispensingArea SMALLINT,
    AllowOrder SMALLINT DEFAULT 0,
    RRPrefix VARCHAR(10),
    POPrefix VARCHAR(10),
    isPirvanPrice SMALLINT DEFAULT 0,
    MarkUp NUMERIC(19,5),
    ExcludePriceUpdate SMALLINT DEFAULT 0,
    InventoryType VARCHAR(10),
    WDCounter INTEGER,
    LocationTypeID VARCHAR(10),
    BusinessTypeID VARCHAR(10)
);

CREATE INDEX ixInvLocationName ON tbInvLocation (Location);

-- Formulary classifications; Node_Key is the classification's key in the formulary tree.
CREATE TABLE tbforClassification (
    ClassificationID VARCHAR(10) NOT NULL PRIMARY KEY,
    ClassificationName VARCHAR(100),
    Node_Key VARCHAR(50)
);

CREATE INDEX ixforClassificationNode ON tbforClassification (Node_Key);

-- Nodes of the formulary tree. Node_Type 2 is the node of a generic (Node_ID = GenericID);
-- Node_Key is a dotted path whose first part is the classification's Node_Key.
CREATE TABLE tbForNodes (
    Node_ID VARCHAR(20) NOT NULL,
    Node_Type SMALLINT NOT NULL,
    Node_Key VARCHAR(50),
    PRIMARY KEY (Node_ID, Node_Type)
);

-- Generic (drug) names of the formulary.
CREATE TABLE tbforGeneric (
    GenericID VARCHAR(20) NOT NULL PRIMARY KEY,
    GenericName VARCHAR(100),
    ClassificationID VARCHAR(10)
);

CREATE INDEX ixforGenericName ON tbforGeneric (GenericName);

-- The product master: one row per product. New codes are digits only (older ones may hold
-- a "P"). ItemStatus 0 or null active, 1 inactive. OralInject "O" endorsement medicine,
-- "X" otherwise. ItemClass is the product window's one-letter tagging code.
CREATE TABLE tbInvMaster (
    ItemID VARCHAR(20) NOT NULL PRIMARY KEY,
    ItemName VARCHAR(100),
    ItemDesc VARCHAR(200),
    SupplierID VARCHAR(10),
    MarkupIn NUMERIC(19,5),
    MarkupOut NUMERIC(19,5),
    DownTime NUMERIC(19,5),
    ListCost NUMERIC(19,5),
    Freight NUMERIC(19,5),
    SalesTax NUMERIC(19,5),
    ItemStatus SMALLINT DEFAULT 0,
    Packing INTEGER,
    VAT INTEGER,
    BarCode VARCHAR(50),
    ItemClassificationID VARCHAR(10),
    UnitOfMeasureID INTEGER,
    OralInject VARCHAR(1),
    AverageCost NUMERIC(19,5),
    GenericID VARCHAR(20),
    ManufacturerID VARCHAR(10),
    IsSeniorDiscounted SMALLINT DEFAULT 0,
    WithLotNumber SMALLINT DEFAULT 0,
    MedicareType VARCHAR(10),
    MedicareCategory VARCHAR(10),
    GLCode VARCHAR(20),
    SubClass VARCHAR(10),
    ItemCategory VARCHAR(10),
    BrandName VARCHAR(100),
    WithByProduct SMALLINT DEFAULT 0,
    GroupCode INTEGER,
    MacDiscAmount NUMERIC(19,5),
    MacDiscPercent NUMERIC(19,5),
    ExpiryDate TIMESTAMP,
    FixedPrice NUMERIC(19,5),
    FixedCharge NUMERIC(19,5),
    FixedEmp NUMERIC(19,5),
    OldItemID VARCHAR(20),
    MacQuantity NUMERIC(19,5),
    IncludeInStatement INTEGER,
    ItemClass VARCHAR(1),
    IncludeInMasterRpt SMALLINT DEFAULT 0
);

-- Lookups by the start of the name, the barcode lookup, and the lists by supplier and generic.
CREATE INDEX ixInvMasterName ON tbInvMaster (ItemName);

CREATE INDEX ixInvMasterBarCode ON tbInvMaster (BarCode);

CREATE INDEX ixInvMasterSupplier ON tbInvMaster (SupplierID);

CREATE INDEX ixInvMasterGeneric ON tbInvMaster (GenericID);
