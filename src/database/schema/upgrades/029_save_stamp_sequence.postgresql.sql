-- Save stamps come from a sequence instead of the one counter row that every document save had
-- to lock until it committed: saves no longer wait for each other to take a stamp. The sequence
-- goes on after the last stamp the counter gave, so that no new stamp equals one stored.
CREATE SEQUENCE inv_save_stamp;
SELECT setval('inv_save_stamp', LastStamp + 1, false) FROM tbInvSaveStamp;
DROP TABLE tbInvSaveStamp;
