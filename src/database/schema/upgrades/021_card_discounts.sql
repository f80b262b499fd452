-- The discounts that holders of a pharmacy card type get on an item. ItemStatus 0 active,
-- 1 inactive; TimePeriod in months; the discounts in percent.
CREATE TABLE tbInvCardDiscount (
    CardTypeID INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    TimePeriod INTEGER NOT NULL DEFAULT 0,
    FDiscount NUMERIC(19,5) NOT NULL DEFAULT 0,
    SDiscount NUMERIC(19,5) NOT NULL DEFAULT 0,
    ItemStatus SMALLINT NOT NULL DEFAULT 0,
    Quantity NUMERIC(19,5) NOT NULL DEFAULT 0,
    PRIMARY KEY (CardTypeID, ItemID)
);
