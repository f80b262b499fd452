-- Each save of an open document stamps it with the next value of one counter for the whole
-- database and notes when it was made, so that a save from a window that read the document
-- before another workstation saved it is refused. The stamp of its first save stays with the
-- document: one first saved after the window read its own is another document, which took the
-- record number of one deleted meanwhile.
CREATE TABLE tbInvSaveStamp (
    StampID INTEGER NOT NULL PRIMARY KEY,
    LastStamp INTEGER NOT NULL
);
INSERT INTO tbInvSaveStamp (StampID, LastStamp) VALUES (1, 0);
ALTER TABLE tbInvRRHeader ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRRHeader ADD COLUMN FirstSaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRRHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN FirstSaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvWithdrawHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvRIVHeader ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRIVHeader ADD COLUMN FirstSaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvRIVHeader ADD COLUMN SavedOn TIMESTAMP;
ALTER TABLE tbInvPOHeader ADD COLUMN SaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvPOHeader ADD COLUMN FirstSaveStamp INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvPOHeader ADD COLUMN SavedOn TIMESTAMP;
