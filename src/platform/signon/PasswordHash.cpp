/*
 * Hashes and checks passwords with libsodium's Argon2id. hashPassword writes the self-describing
 * encoded string, and verifyPassword checks such a string after refusing settings above what this
 * program writes. hashUnderSalt gives a raw 32-byte result as hex under a caller-given salt. Every
 * call counts in hashesDone and takes its cost from the minimumStrength switch, which tests turn
 * on.
 */
#include "platform/signon/PasswordHash.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
#include <sodium.h>

namespace signon {

namespace {

// sodium_init runs once, on first use; its outcome is kept, and every later call throws again if
// it failed.
void initialiseSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw inv::Error(-1, QStringLiteral("PasswordHash"),
                         QStringLiteral("The password library could not be initialised."));
}

// Set only by useMinimumHashStrengthInTests, and it changes every hash worked out afterwards.
bool minimumStrength = false;
// Counted before each library call, so an attempt that fails still counts.
quint64 hashesDone = 0;

// The settings of an Argon2id hash as this program writes them, none above the interactive
// strength (memory in KiB, passes, one lane).
bool withinWrittenStrength(const QByteArray& hash) {
    // The memory is compared with the interactive limit divided by 1024, because the stored
    // setting is in KiB and the limit in bytes. Hashes asking for more memory, more passes or
    // other than one lane are refused, so verification never costs more than the interactive
    // limits.
    static const QRegularExpression settings(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1\\$"));
    const QRegularExpressionMatch match = settings.match(QString::fromLatin1(hash));
    return match.hasMatch() && match.captured(1).toULongLong() <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
           match.captured(2).toULongLong() <= crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

unsigned long long opsLimit() { return minimumStrength ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE; }
size_t memLimit() { return minimumStrength ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE; }

[[noreturn]] void refuseNoMemory() {
    throw inv::Error(-1, QStringLiteral("PasswordHash"), QStringLiteral("Not enough memory to protect the password."));
}

}  // namespace

QString hashPassword(const QString& password) {
    initialiseSodium();
    const QByteArray utf8 = password.toUtf8();
    // The buffer holds the encoded string with its terminating NUL; a non-zero return is reported
    // as a memory shortage.
    char hash[crypto_pwhash_STRBYTES];
    ++hashesDone;
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), opsLimit(), memLimit()) != 0)
        refuseNoMemory();
    return QString::fromLatin1(hash);
}

QString hashUnderSalt(const QString& text, const QByteArray& salt) {
    initialiseSodium();
    // The salt must be exactly crypto_pwhash_SALTBYTES long; the 32-byte result comes back as 64
    // hex characters.
    if (salt.size() != crypto_pwhash_SALTBYTES)
        throw inv::Error(-1, QStringLiteral("PasswordHash"), QStringLiteral("The salt of a hash has the wrong length."));
    const QByteArray utf8 = text.toUtf8();
    unsigned char hash[32];
    ++hashesDone;
    if (crypto_pwhash(hash, sizeof hash, utf8.constData(), quint64(utf8.size()),
                      reinterpret_cast<const unsigned char*>(salt.constData()), opsLimit(), memLimit(),
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        refuseNoMemory();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}

bool verifyPassword(const QString& hash, const QString& password) {
    // An empty stored hash fails at once, without initialising the library.
    if (hash.isEmpty())
        return false;
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    if (!withinWrittenStrength(stored))
        return false;
    const QByteArray utf8 = password.toUtf8();
    ++hashesDone;
    // The password matches only when crypto_pwhash_str_verify returns 0.
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

quint64 hashesWorkedOut() { return hashesDone; }

void useMinimumHashStrengthInTests() { minimumStrength = true; }

}  // namespace signon
