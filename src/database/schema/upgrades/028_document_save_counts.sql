-- Each save of an open document counts one and notes when it was made, so that a save from a
-- window that read the document before another workstation saved it is refused.
ALTER TABLE tbInvRRHeader ADD COLUMN SaveCount INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRRHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN SaveCount INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvRIVHeader ADD COLUMN SaveCount INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRIVHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvPOHeader ADD COLUMN SaveCount INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvPOHeader ADD COLUMN SavedOn TIMESTAMP;
