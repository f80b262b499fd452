#include "platform/signon/PasswordHash.h"

#include "platform/core/Error.h"

#include <sodium.h>

namespace signon {

namespace {

void initialiseSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw inv::Error(-1, QStringLiteral("PasswordHash"),
                         QStringLiteral("The password library could not be initialised."));
}

bool minimumStrength = false;

}  // namespace

QString hashPassword(const QString& password) {
    initialiseSodium();
    const QByteArray utf8 = password.toUtf8();
    const bool minimum = minimumStrength;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()),
                          minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw inv::Error(-1, QStringLiteral("PasswordHash"),
                         QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password) {
    if (hash.isEmpty())
        return false;
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void useMinimumHashStrengthInTests() { minimumStrength = true; }

}  // namespace signon
