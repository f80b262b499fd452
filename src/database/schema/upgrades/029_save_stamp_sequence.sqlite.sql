-- Save stamps come from the sequence inv_save_stamp. SQLite has none: its one writer at a time
-- holds a counter anyway, so the sequence is a table of that name with one row
-- (db::Dialect::nextInSequence), going on after the last stamp the old counter gave, so that no
-- new stamp equals one stored.
CREATE TABLE inv_save_stamp (LastValue INTEGER NOT NULL);
INSERT INTO inv_save_stamp (LastValue) SELECT LastStamp FROM tbInvSaveStamp;
DROP TABLE tbInvSaveStamp;
