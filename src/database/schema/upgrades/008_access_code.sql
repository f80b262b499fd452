-- The site's access code to User Settings: one row, the code kept only as an Argon2id hash.
-- Wrong entries from any workstation count together; enough of them lock the code for a while.
CREATE TABLE tbInvAccessCode (
    AccessCodeID SMALLINT NOT NULL PRIMARY KEY CHECK (AccessCodeID = 1),
    AccessCodeHash VARCHAR(255) NOT NULL,
    FailedAttempts INTEGER NOT NULL DEFAULT 0,
    LockedUntil TIMESTAMP
);
