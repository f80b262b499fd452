-- Wrong sign-ons with a code that is no user are counted and locked as a user's are, so that
-- the answers to a sign-on do not tell which codes exist.
CREATE TABLE Password.tbSignOnFailure (
    EmployeeCode VARCHAR(20) NOT NULL PRIMARY KEY,
    FailedAttempts INTEGER NOT NULL DEFAULT 0,
    LockedUntilUtc BIGINT
);
