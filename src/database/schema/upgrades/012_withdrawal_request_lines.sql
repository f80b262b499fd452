-- The lines of a department request (tbInvWithDrawRequest), kept in the order requested. A
-- request is written by the department's own system; this program reads its lines to list
-- them and to fill a new transfer, whose unit costs it works out itself when it takes the
-- request. ForRetail 'Y' or 'N'.
CREATE TABLE tbInvWithDrawRequestDetails (
    DocumentNumber VARCHAR(20) NOT NULL,
    LineNumber INTEGER NOT NULL,
    ItemID VARCHAR(20) NOT NULL,
    Quantity NUMERIC(19,5) NOT NULL,
    ForRetail VARCHAR(1),
    CONSTRAINT pkInvWithDrawRequestDetails PRIMARY KEY (DocumentNumber, LineNumber)
);
