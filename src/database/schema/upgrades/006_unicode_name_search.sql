-- Case-insensitive prefix search folds every letter, not only ASCII ones: "niño" finds
-- "Niño Syrup" on both backends. inv_lower is the Unicode lower case (registered on every
-- SQLite connection; a function of the schema on PostgreSQL).
DROP INDEX ixInvMasterNamePrefix;

CREATE INDEX ixInvMasterNamePrefix ON tbInvMaster (inv_lower(ItemName) COLLATE "binary");

DROP INDEX ixInvSupplierNamePrefix;

CREATE INDEX ixInvSupplierNamePrefix ON tbInvSupplier (inv_lower(SupplierName) COLLATE "binary");

DROP INDEX ixInvEmployeeLastPrefix;

CREATE INDEX ixInvEmployeeLastPrefix ON tbInvEmployee (inv_lower(LastName) COLLATE "binary");

DROP INDEX ixInvEmployeeFirstPrefix;

CREATE INDEX ixInvEmployeeFirstPrefix ON tbInvEmployee (inv_lower(FirstName) COLLATE "binary");

DROP INDEX ixInvRivHeaderPurposePrefix;

CREATE INDEX ixInvRivHeaderPurposePrefix ON tbInvRivHeader (inv_lower(Purpose) COLLATE "binary");
