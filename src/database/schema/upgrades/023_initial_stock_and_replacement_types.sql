-- Stock a location starts with (initial stocks) and goods a supplier replaces (replacements)
-- are receipts of their own kinds, each with its own purchase subsidiary ledger; neither is
-- received against an order. The ledgers find them by these flags, whatever their codes.
ALTER TABLE tbInvPUType ADD COLUMN isInitialStock SMALLINT NOT NULL DEFAULT 0;
ALTER TABLE tbInvPUType ADD COLUMN isReplacement SMALLINT NOT NULL DEFAULT 0;
INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, isInitialStock, isReplacement, Status)
SELECT COALESCE(MAX(PU_ID), 0) + 1, 'Initial Stocks', 0, 0, 0, 0, 1, 0, 'A' FROM tbInvPUType;
INSERT INTO tbInvPUType (PU_ID, PU_Name, NeedsPO, isEP, isFreeGoods, isDonation, isInitialStock, isReplacement, Status)
SELECT COALESCE(MAX(PU_ID), 0) + 1, 'Replacements', 0, 0, 0, 0, 0, 1, 'A' FROM tbInvPUType;
