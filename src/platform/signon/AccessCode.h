#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace signon {

// The site's access code to User Settings (tbInvAccessCode): one secret for the whole site,
// kept only as an Argon2id hash and compared regardless of case. Wrong entries count against
// the code from every workstation; kMaxFailedAttempts of them in a row lock it for
// kLockSeconds, as a sign-on code is locked.
enum class AccessCodeStatus { Accepted, Refused, LockedOut, NotSet };

AccessCodeStatus checkAccessCode(db::Connection& connection, const QString& entry);

// Sets (or replaces) the site's code and lifts a lock; an empty code is refused, and so is a
// user signed on over the connection who is no administrator (inv::ErrorKind::NoRight).
void setAccessCode(db::Connection& connection, const QString& code);

}  // namespace signon
