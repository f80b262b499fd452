-- An item at a location: its stock (OnHand, ADS stock, last physical count), its pricing
-- there and its reorder settings. ItemStatus 1 inactive, 0 or null active; flags are 1 for
-- yes. isFloor / isCeiling select the manual Floor / Ceiling. TransCode is the item it
-- converts into. PriceStatusIn / PriceStatusOut are set to 'N' by every receipt posting.
CREATE TABLE tbInvent (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Markup_In NUMERIC(19,5),
    Markup_Out NUMERIC(19,5),
    SellingPriceIn NUMERIC(19,5),
    SellingPriceOut NUMERIC(19,5),
    AverageCost NUMERIC(19,5),
    MinStockLevel NUMERIC(19,5),
    AveConsumption NUMERIC(19,5),
    ItemStatus SMALLINT DEFAULT 0,
    GLCode VARCHAR(20),
    isFloor SMALLINT DEFAULT 0,
    isCeiling SMALLINT DEFAULT 0,
    Floor NUMERIC(19,5),
    Ceiling NUMERIC(19,5),
    isADSStock SMALLINT DEFAULT 0,
    ADSStock NUMERIC(19,5),
    TransCode VARCHAR(20),
    isConvenience SMALLINT DEFAULT 0,
    WithVAT SMALLINT DEFAULT 0,
    FixedPrice NUMERIC(19,5),
    FixedCharge NUMERIC(19,5),
    FixedEmp NUMERIC(19,5),
    CabinetID VARCHAR(10),
    OnHand NUMERIC(19,5) DEFAULT 0,
    ManualCount NUMERIC(19,5),
    LastInventoryCount TIMESTAMP,
    ExpiryDate TIMESTAMP,
    PriceStatusIn VARCHAR(1),
    PriceStatusOut VARCHAR(1),
    PRIMARY KEY (LocationID, ItemID)
);

-- The product file sets the fixed prices in every row of an item.
CREATE INDEX ixInventItem ON tbInvent (ItemID);

-- The user's choices of one batch selling-price update: UpdateType 'Y' apply the new price,
-- 'D' delete. Every apply empties the table first.
CREATE TABLE tbInvUpdatePrice (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    UpdateType VARCHAR(1) NOT NULL,
    PRIMARY KEY (LocationID, ItemID)
);
