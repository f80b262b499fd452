#include "support/Superuser.h"

#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"

namespace test_support {

QString superuserServer() {
    const QString superuser = qEnvironmentVariable("INVENTORY_TEST_PG_SUPERUSER");
    return superuser.isEmpty() ? qEnvironmentVariable("INVENTORY_TEST_PG") : superuser;
}

QString superuserTarget(const db::ConnectionSettings& database) {
    return superuserServer() + QStringLiteral(" dbname=") + database.database;
}

std::unique_ptr<db::Connection> openAsSuperuser(const db::ConnectionSettings& database) {
    return std::make_unique<db::Connection>(db::ConnectionSettings::parse(superuserTarget(database)));
}

void dropReportReader(const db::ConnectionSettings& database) {
    const QString reader = db::quotedIdentifier(db::ReadOnlyReads::readerName(database.database));
    const auto superuser = openAsSuperuser(database);
    superuser->execute(QStringLiteral("DROP OWNED BY %1").arg(reader));
    superuser->execute(QStringLiteral("DROP ROLE %1").arg(reader));
}

}  // namespace test_support
