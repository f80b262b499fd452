-- Modes of procurement a purchase order names (ProcurementID of tbInvPOHeader). A read-only
-- list like tbInvCurrency: no window maintains it; inventory-admin code-list fills both.
CREATE TABLE tbInvProcurement (
    ProcurementID INTEGER NOT NULL PRIMARY KEY,
    Procurement VARCHAR(50),
    Status VARCHAR(1)
);
