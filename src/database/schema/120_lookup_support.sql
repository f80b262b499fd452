-- Receipt transaction types of receiving reports (tbInvRRHeader.PU_ID). NeedsPO: the delivery
-- is received against a purchase order; isEP: an emergency purchase (its orders come from the
-- emergency-purchase order lists); isFreeGoods and isDonation mark goods received free or
-- donated. Status 'A' active, 'I' inactive (a null status counts as active): only active types
-- are offered for new transactions. Codes 2, 3 and 4 are the coloured rows of the register.
CREATE TABLE tbInvPUType (
    PU_ID INTEGER NOT NULL PRIMARY KEY,
    PU_Name VARCHAR(50) NOT NULL,
    NeedsPO SMALLINT NOT NULL DEFAULT 0,
    isEP SMALLINT NOT NULL DEFAULT 0,
    isFreeGoods SMALLINT NOT NULL DEFAULT 0,
    isDonation SMALLINT NOT NULL DEFAULT 0,
    Status VARCHAR(1)
);

INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, Status)
VALUES (1, 'Regular Purchase', 1, 0, 0, 0, 'A');

INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, Status)
VALUES (2, 'Emergency Purchase', 1, 1, 0, 0, 'A');

INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, Status)
VALUES (3, 'Free Goods', 0, 0, 1, 0, 'A');

INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, Status)
VALUES (4, 'Donations', 0, 0, 0, 1, 'A');

-- Case-insensitive prefix search of the lookups (db::Dialect::startsWithInsensitive): byte
-- order on the lowered name makes "starts with" an index range on both backends.
CREATE INDEX ixInvMasterNamePrefix ON tbInvMaster (LOWER(ItemName) COLLATE "binary");

CREATE INDEX ixInvSupplierNamePrefix ON tbInvSupplier (LOWER(SupplierName) COLLATE "binary");

CREATE INDEX ixInvEmployeeLastPrefix ON tbInvEmployee (LOWER(LastName) COLLATE "binary");

CREATE INDEX ixInvEmployeeFirstPrefix ON tbInvEmployee (LOWER(FirstName) COLLATE "binary");

CREATE INDEX ixInvRivHeaderPurposePrefix ON tbInvRivHeader (LOWER(Purpose) COLLATE "binary");
