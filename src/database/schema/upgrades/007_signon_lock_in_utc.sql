-- A sign-on lock ends at a moment of the server's clock kept as seconds since 1970-01-01 UTC,
-- so that workstations in every time zone see the same minute (a wall-clock time read in
-- another zone made the lock last hours, or not at all).
ALTER TABLE Password.tbPasswordMain ADD COLUMN LockedUntilUtc BIGINT;

ALTER TABLE Password.tbPasswordMain DROP COLUMN LockedUntil;
