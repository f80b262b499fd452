#include "platform/signon/PasswordHash.h"

#include "platform/core/Error.h"

#include <QRegularExpression>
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
quint64 hashesDone = 0;

// The settings of an Argon2id hash as this program writes them, none above the interactive
// strength (memory in KiB, passes, one lane).
bool withinWrittenStrength(const QByteArray& hash) {
    static const QRegularExpression settings(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=(\\d{1,10}),t=(\\d{1,10}),p=1\\$"));
    const QRegularExpressionMatch match = settings.match(QString::fromLatin1(hash));
    return match.hasMatch() && match.captured(1).toULongLong() <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
           match.captured(2).toULongLong() <= crypto_pwhash_OPSLIMIT_INTERACTIVE;
}

}  // namespace

QString hashPassword(const QString& password) {
    initialiseSodium();
    const QByteArray utf8 = password.toUtf8();
    const bool minimum = minimumStrength;
    char hash[crypto_pwhash_STRBYTES];
    ++hashesDone;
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
    if (!withinWrittenStrength(stored))
        return false;
    const QByteArray utf8 = password.toUtf8();
    ++hashesDone;
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

quint64 hashesWorkedOut() { return hashesDone; }

void useMinimumHashStrengthInTests() { minimumStrength = true; }

}  // namespace signon
