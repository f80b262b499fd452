#include "support/Superuser.h"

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

}  // namespace test_support
