-- A code that is no user is counted under a slow hash of it, never as typed: a password typed
-- into the code box by mistake is not kept readable. The counts kept as typed go.
DROP TABLE Password.tbSignOnFailure;
CREATE TABLE Password.tbSignOnFailure (
    CodeHash VARCHAR(64) NOT NULL PRIMARY KEY,
    FailedAttempts INTEGER NOT NULL DEFAULT 0,
    LockedUntilUtc BIGINT
);
-- The site's one salt of those hashes, made at the first count, so that a count is found again.
CREATE TABLE Password.tbSignOnSalt (
    SaltID SMALLINT NOT NULL PRIMARY KEY,
    Salt VARCHAR(32) NOT NULL
);
