-- The batch update of selling prices. tbInvComputedPrice holds the prices its computation
-- proposes for the rows whose prices await review (tbInvent.PriceStatusIn / PriceStatusOut 'N');
-- tbInvChangePrice records every price it changed, with who applied it and when: the proof list.
CREATE TABLE tbInvComputedPrice (
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    NewPriceIn NUMERIC(19,5),
    NewPriceOut NUMERIC(19,5),
    PRIMARY KEY (LocationID, ItemID)
);

-- PatientType 'I' in-patient, 'O' out-patient; ChangeDay is the day of ChangeDate, at midnight.
CREATE TABLE tbInvChangePrice (
    ChangeID INTEGER PRIMARY KEY,
    LocationID VARCHAR(10) NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    PatientType VARCHAR(1) NOT NULL,
    OldPrice NUMERIC(19,5),
    NewPrice NUMERIC(19,5),
    ChangeDate TIMESTAMP NOT NULL,
    ChangeDay TIMESTAMP NOT NULL,
    UserID VARCHAR(20)
);
CREATE INDEX ixInvChangePriceLocation ON tbInvChangePrice (LocationID, PatientType, ChangeDay);
