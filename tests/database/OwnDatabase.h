#pragma once

#include "platform/db/Connection.h"
#include "platform/db/QuotedIdentifier.h"
#include "platform/db/ReadOnlyReads.h"
#include "platform/db/StartupOptions.h"
#include "support/Superuser.h"

#include <QString>

namespace database_test {

// A PostgreSQL database of the test's own beside the fixture's, made by the program's role in an
// encoding (as a site's DBA makes one: no report reader yet, set_config as the server has it) or
// as a copy of another, and dropped with its report reader whatever the test found. Its name may
// hold any character.
class OwnDatabase {
public:
    OwnDatabase(db::Connection& program, const QString& name, const QString& encoding) : name_(name) {
        program.executeScript(QStringLiteral("CREATE DATABASE %1 ENCODING '%2' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0")
                                  .arg(db::quotedIdentifier(name), encoding));
    }
    // A copy of `site`, made by the program's role as a site's DBA makes one to try something out.
    OwnDatabase(db::Connection& program, const QString& name, const OwnDatabase& site) : name_(name) {
        program.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                  .arg(db::quotedIdentifier(name), db::quotedIdentifier(site.name())));
    }
    // One that the test's steps make, only dropped.
    explicit OwnDatabase(const QString& name) : name_(name) {}
    ~OwnDatabase() {
        db::Connection server(test_support::superuserSettings());
        server.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::quotedIdentifier(name_)));
        server.execute(QStringLiteral("DROP ROLE IF EXISTS %1")
                           .arg(db::quotedIdentifier(db::ReadOnlyReads::readerName(name_))));
    }
    OwnDatabase(const OwnDatabase&) = delete;
    OwnDatabase& operator=(const OwnDatabase&) = delete;
    const QString& name() const { return name_; }
    // As the program's role, as a user types it.
    QString target() const {
        return qEnvironmentVariable("INVENTORY_TEST_PG") + QStringLiteral(" dbname=") + db::connectionStringValue(name_);
    }

private:
    QString name_;
};

}  // namespace database_test
