-- Purchase requisitions. Only RecordNumber and Purpose are named by the documents'
-- statements; the other columns are those the saving procedures receive and the list and
-- search procedures return: RIVNumber (made from "NEW"), RIVDate, the requesting LocationID,
-- RequisitionerID, UserID (who saved it), isEP (emergency purchase). Status is older data's:
-- a requisition's state comes from the order lines that name its lines.
CREATE TABLE tbInvRIVHeader (
    RecordNumber INTEGER NOT NULL PRIMARY KEY,
    RIVNumber VARCHAR(20),
    RIVDate TIMESTAMP,
    LocationID VARCHAR(10),
    Purpose VARCHAR(255),
    RequisitionerID VARCHAR(20),
    UserID VARCHAR(20),
    isEP SMALLINT DEFAULT 0,
    Status VARCHAR(1)
);

CREATE INDEX ixInvRIVHeaderNumber ON tbInvRIVHeader (RIVNumber);

CREATE INDEX ixInvRIVHeaderLocation ON tbInvRIVHeader (LocationID, RIVDate);

-- Lines of a requisition, rewritten as a whole at each save, named as the search procedure
-- returns them: BOH stock on hand, Qty, UOM (unit code), AMC average monthly consumption,
-- DDate and DQty the last delivery, UnitCost to UnitCost3 the four prices, Generic = 1 for a
-- generic line (ItemID then holds a GL code), DT delivery time, SSL, Packing, Remarks.
-- SequenceNumber (1, 2, ... in grid order) is given by the line-saving procedure; the
-- requisition picker shows it.
CREATE TABLE tbInvRIVDetails (
    RecordNumber INTEGER NOT NULL,
    SequenceNumber INTEGER NOT NULL,
    ItemID VARCHAR(20),
    BOH NUMERIC(19,5),
    Qty NUMERIC(19,5),
    UOM INTEGER,
    AMC NUMERIC(19,5),
    DDate TIMESTAMP,
    DQty NUMERIC(19,5),
    UnitCost NUMERIC(19,5),
    Generic SMALLINT DEFAULT 0,
    Description VARCHAR(200),
    DT NUMERIC(19,5),
    SSL NUMERIC(19,5),
    Packing INTEGER,
    UnitCost1 NUMERIC(19,5),
    UnitCost2 NUMERIC(19,5),
    UnitCost3 NUMERIC(19,5),
    Remarks VARCHAR(255),
    PRIMARY KEY (RecordNumber, SequenceNumber)
);

CREATE INDEX ixInvRIVDetailsItem ON tbInvRIVDetails (ItemID);
