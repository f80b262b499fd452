#pragma once

#include <QString>

namespace signon {

// Argon2id password hashes (libsodium's self-describing string form). The strength of new
// hashes comes from the setting Security/PasswordHashStrength: "interactive" (the default) or
// "minimum" (tests and benchmarks, where a hash must be cheap). Verifying reads the strength
// from the hash itself.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& hash, const QString& password);

}  // namespace signon
