#pragma once

#include <QString>

namespace signon {

// Argon2id password hashes (libsodium's self-describing string form), at the interactive
// strength. Verifying reads the strength from the hash itself, and fails at once, without
// hashing, for a hash whose settings exceed that strength (raised in the table, a try would cost
// what they say: seconds and gigabytes).
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

// A slow hash (Argon2id, at the strength of new password hashes) of a text under a salt of
// crypto_pwhash_SALTBYTES bytes, as hexadecimal: the same text and salt give the same hash, so
// that what is kept under it can be found again without keeping the text.
QString hashUnderSalt(const QString& text, const QByteArray& salt);

// The hashes made and verified by this program so far: tests see from it that a refusal did the
// work of a password check, or none, without timing it.
quint64 hashesWorkedOut();

// For test programs only: new hashes at the minimum strength, so that a suite that adds many
// users does not spend seconds and megabytes on each. No setting of the program can lower it,
// so users added from any workstation get full-strength hashes in the shared database.
void useMinimumHashStrengthInTests();

}  // namespace signon
