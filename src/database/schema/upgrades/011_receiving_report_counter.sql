-- Each location numbers its posted receiving reports with a counter of its own: the report's
-- number is the location's RRPrefix (its LocationID when the prefix is empty), "-" and the
-- next value of RRCounter in six digits, taken inside the posting's transaction. A null
-- counter counts as 0.
ALTER TABLE tbInvLocation ADD COLUMN RRCounter INTEGER;
