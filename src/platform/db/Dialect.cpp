#include "platform/db/Dialect.h"

#include "platform/db/StartupOptions.h"

namespace db {

namespace {
// SQLite keeps date-times as ISO text with milliseconds, the form Qt binds.
const char* kSqliteStamp = "'%Y-%m-%dT%H:%M:%f'";

// An index's statistics from at most this many of its rows: SQLite's advice for ANALYZE and
// PRAGMA optimize, so that neither reads a whole large table.
const QString kSqliteAnalysisLimit = QStringLiteral("PRAGMA analysis_limit = 1000;\n");
}

QString Dialect::now() const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("strftime(%1, 'now', 'localtime')").arg(kSqliteStamp);
    return QStringLiteral("LOCALTIMESTAMP");
}

QString Dialect::addToDate(const QString& dateExpr, const QString& amountExpr,
                           const QString& unit) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("strftime(%1, %2, (%3) || ' %4s')")
            .arg(kSqliteStamp, dateExpr, amountExpr, unit);
    return QStringLiteral("(CAST(%1 AS TIMESTAMP) + CAST(%2 AS INTEGER) * INTERVAL '1 %3')")
        .arg(dateExpr, amountExpr, unit);
}

QString Dialect::dateOnly(const QString& dateExpr) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("strftime('%Y-%m-%dT00:00:00.000', %1)").arg(dateExpr);
    return QStringLiteral("date_trunc('day', CAST(%1 AS TIMESTAMP))").arg(dateExpr);
}

QString Dialect::yearOf(const QString& dateExpr) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(dateExpr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(dateExpr);
}

QString Dialect::monthOf(const QString& dateExpr) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(dateExpr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM CAST(%1 AS TIMESTAMP)) AS INTEGER)").arg(dateExpr);
}

QString Dialect::likeInsensitive(const QString& expr) const {
    return QStringLiteral("inv_lower(%1) LIKE inv_lower(?) ESCAPE '\\'").arg(expr);
}

QString Dialect::equalsInsensitive(const QString& expr) const {
    return QStringLiteral("inv_lower(%1) = inv_lower(?)").arg(expr);
}

QString Dialect::escapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

QString Dialect::startsWithInsensitive(const QString& expr) {
    // Byte order ("binary": SQLite's own, a copy of "C" on PostgreSQL) makes the prefix an exact
    // range: from the lowered text up to the text followed by the highest character.
    return QStringLiteral("(inv_lower(%1) COLLATE \"binary\" >= inv_lower(?) AND "
                          "inv_lower(%1) COLLATE \"binary\" < (inv_lower(?) || ?))")
        .arg(expr);
}

QVariantList Dialect::startsWithParams(const QString& text) {
    static const char32_t highest = 0x10FFFF;
    // An empty text matches every name (bound as text, never as null).
    const QString prefix = text.isNull() ? QStringLiteral("") : text;
    return {prefix, prefix, QString::fromUcs4(&highest, 1)};
}

QString Dialect::roundedToScale(const QString& expr, int scale) {
    // CAST AS NUMERIC: exact numeric on PostgreSQL (ROUND takes no double there), a no-op on
    // SQLite's numbers.
    return QStringLiteral("ROUND(CAST((%1) AS NUMERIC), %2)").arg(expr).arg(scale);
}

QString Dialect::schemaSupport() const {
    if (backend_ == Backend::SQLite)
        return QString();
    return QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS Password;\n"
        "CREATE SCHEMA IF NOT EXISTS FixedAsset;\n"
        // Byte-order collation under SQLite's name, for the indexes of prefix search.
        "CREATE COLLATION IF NOT EXISTS \"binary\" FROM \"C\";\n"
        // ICU's root locale: the same lower case whatever the database's own locale is.
        "CREATE OR REPLACE FUNCTION inv_lower(value text) RETURNS text LANGUAGE sql IMMUTABLE "
        "PARALLEL SAFE AS $$ SELECT lower(value COLLATE \"und-x-icu\") $$;");
}

QString Dialect::reportReaderRole() const {
    if (backend_ == Backend::SQLite)
        return QString();
    // Run by a superuser: every name is qualified and nothing the program's role owns or can
    // replace (a function of public, a table and its triggers) is called, read or written.
    return QStringLiteral(R"(DO $$
DECLARE
    reader pg_catalog.name := pg_catalog.concat(pg_catalog.current_database(), '_report_reader');
    program pg_catalog.name := pg_catalog.current_setting('inventory.program_role');
BEGIN
    EXECUTE pg_catalog.format('GRANT %I TO %I', reader, program);
    REVOKE EXECUTE ON FUNCTION pg_catalog.set_config(pg_catalog.text, pg_catalog.text, pg_catalog.bool) FROM PUBLIC;
    EXECUTE pg_catalog.format(
        'GRANT EXECUTE ON FUNCTION pg_catalog.set_config(pg_catalog.text, pg_catalog.text, pg_catalog.bool) TO %I',
        program);
END $$)");
}

QString Dialect::reportReaderTables() const {
    if (backend_ == Backend::SQLite)
        return QString();
    return QStringLiteral(R"(DO $$
DECLARE
    reader name := (current_database() || '_report_reader')::name;
    named name;
    granted record;
BEGIN
    IF to_regprocedure('inv_report_reader()') IS NOT NULL THEN
        EXECUTE 'SELECT inv_report_reader()' INTO named;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = reader AND pg_has_role(oid, 'MEMBER'))
       AND EXISTS (SELECT FROM pg_roles WHERE rolname = named AND pg_has_role(oid, 'MEMBER')) THEN
        reader := named;
    END IF;
    IF reader IS DISTINCT FROM named THEN
        EXECUTE format('CREATE OR REPLACE FUNCTION inv_report_reader() RETURNS name LANGUAGE sql IMMUTABLE AS %L',
                       format('SELECT %L::name', reader));
        IF EXISTS (SELECT FROM pg_roles WHERE rolname = named) THEN
            EXECUTE format('ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM %I', named);
            FOR granted IN SELECT DISTINCT c.oid::regclass AS relation FROM pg_class c, aclexplode(c.relacl) a
                           WHERE c.relowner = (SELECT oid FROM pg_roles WHERE rolname = CURRENT_USER)
                             AND a.grantee = (SELECT oid FROM pg_roles WHERE rolname = named) LOOP
                EXECUTE format('REVOKE ALL ON %s FROM %I', granted.relation, named);
            END LOOP;
        END IF;
    END IF;
    EXECUTE format('ALTER DEFAULT PRIVILEGES GRANT SELECT ON TABLES TO %I', reader);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA public TO %I', reader);
    IF to_regclass('tbinvaccesscode') IS NOT NULL THEN
        EXECUTE format('REVOKE SELECT ON tbInvAccessCode FROM %I', reader);
    END IF;
END $$)");
}

QString Dialect::upsert(const QString& table, const QStringList& keyColumns,
                        const QStringList& valueColumns) const {
    QStringList all = keyColumns + valueColumns;
    QStringList marks, sets;
    for (int i = 0; i < all.size(); ++i)
        marks << QStringLiteral("?");
    for (const QString& c : valueColumns)
        sets << QStringLiteral("%1 = excluded.%1").arg(c);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) ")
                      .arg(table, all.join(", "), marks.join(", "), keyColumns.join(", "));
    sql += sets.isEmpty() ? QStringLiteral("DO NOTHING")
                          : QStringLiteral("DO UPDATE SET ") + sets.join(", ");
    return sql;
}

QString Dialect::insertMissing(const QString& table, const QStringList& columns, const QStringList& keyColumns,
                              const QString& select) const {
    return QStringLiteral("INSERT INTO %1 (%2) %3 ON CONFLICT (%4) DO NOTHING")
        .arg(table, columns.join(QStringLiteral(", ")), select, keyColumns.join(QStringLiteral(", ")));
}

QString Dialect::rowsFromJson(const std::vector<JsonColumn>& columns) const {
    const bool sqlite = backend_ == Backend::SQLite;
    QStringList values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QString value = QStringLiteral("r.value ->> %1").arg(i);
        QString type;
        if (!sqlite) {
            switch (columns[i].type) {
            case JsonType::Text:
                break;
            case JsonType::Number:
                type = QStringLiteral("NUMERIC");
                break;
            case JsonType::Integer:
                type = QStringLiteral("BIGINT");
                break;
            case JsonType::DateTime:
                type = QStringLiteral("TIMESTAMP");
                break;
            }
        }
        values << QStringLiteral("%1 AS %2")
                      .arg(type.isEmpty() ? value : QStringLiteral("CAST(%1 AS %2)").arg(value, type), columns[i].name);
    }
    // SQLite keeps a JSON number a number, a text a text and a date-time its stored text. It
    // reads the rows into a table of their own first: a LIMIT keeps them from being merged into
    // the statement's join, where the planner may walk the whole array again for each row of the
    // table it writes.
    return QStringLiteral("SELECT %1 FROM %2")
        .arg(values.join(QStringLiteral(", ")),
             sqlite ? QStringLiteral("json_each(?) AS r LIMIT -1")
                    : QStringLiteral("json_array_elements(CAST(? AS json)) AS r(value)"));
}

QString Dialect::bulkWriteSettings() const {
    // SQLite: the load does not wait for the disk, and indexes made after it sort in memory;
    // PostgreSQL: indexes made after the load sort in memory.
    return backend_ == Backend::SQLite ? QStringLiteral("PRAGMA cache_size = -262144;\nPRAGMA main.synchronous = OFF;\n"
                                                        "PRAGMA temp_store = MEMORY")
                                       : QStringLiteral("SET maintenance_work_mem = '512MB'");
}

QString Dialect::secondaryIndexesQuery() const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                              "LOWER(tbl_name) = LOWER(?) AND sql IS NOT NULL ORDER BY name");
    return QStringLiteral("SELECT CAST(CAST(i.indexrelid AS regclass) AS TEXT), pg_get_indexdef(i.indexrelid) "
                          "FROM pg_index i WHERE i.indrelid = CAST(? AS regclass) AND NOT EXISTS "
                          "(SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid) ORDER BY 1");
}

QString Dialect::sessionSettings() const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("PRAGMA cache_size = -65536");
    QStringList statements;
    for (const QString& setting : postgresSessionSettings())
        statements << QStringLiteral("SET ") + QString(setting).replace(QLatin1Char('='), QLatin1String(" = "));
    return statements.join(QLatin1String(";\n"));
}

QString Dialect::afterBulkLoad() const {
    return backend_ == Backend::SQLite ? kSqliteAnalysisLimit + QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE");
}

QString Dialect::refreshStatistics() const {
    return backend_ == Backend::SQLite ? kSqliteAnalysisLimit + QStringLiteral("PRAGMA optimize") : QString();
}

QString Dialect::forUpdate(const QString& alias) const {
    if (backend_ == Backend::SQLite)
        return QString();
    return alias.isEmpty() ? QStringLiteral(" FOR UPDATE") : QStringLiteral(" FOR UPDATE OF ") + alias;
}

QString Dialect::beginTransaction() const {
    // SQLite: take the write lock at once, so two writers never deadlock on an upgrade.
    return backend_ == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                       : QStringLiteral("BEGIN");
}

QString Dialect::lockName() const {
    return backend_ == Backend::SQLite ? QString()
                                       : QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))");
}

QString Dialect::nextInSequence(const QString& sequence) const {
    return backend_ == Backend::SQLite
               ? QStringLiteral("UPDATE %1 SET LastValue = LastValue + 1 RETURNING LastValue").arg(sequence)
               : QStringLiteral("SELECT nextval('%1')").arg(sequence);
}

QString Dialect::tableExistsQuery(const QString& schema) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("SELECT COUNT(*) FROM %1sqlite_master WHERE type = 'table' AND "
                              "LOWER(name) = LOWER(?)")
            .arg(schema.isEmpty() ? QString() : schema + '.');
    // Every function and operator named with its schema: one the database's role made for the
    // view's own types (sql_identifier) would be chosen over pg_catalog's.
    return QStringLiteral("SELECT pg_catalog.count(*) FROM information_schema.tables "
                          "WHERE table_schema OPERATOR(pg_catalog.=) %1 "
                          "AND pg_catalog.lower(table_name) OPERATOR(pg_catalog.=) pg_catalog.lower(?)")
        .arg(schema.isEmpty() ? QStringLiteral("pg_catalog.current_schema()")
                              : QStringLiteral("'%1'").arg(schema.toLower()));
}

QString Dialect::tablesQuery() const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("SELECT CASE schema WHEN 'main' THEN '' ELSE schema END, name FROM pragma_table_list "
                              "WHERE type = 'table' AND schema <> 'temp' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                              "ORDER BY 1, 2");
    // Named with their schemas, as in tableExistsQuery.
    return QStringLiteral("SELECT CASE WHEN table_schema OPERATOR(pg_catalog.=) pg_catalog.current_schema() THEN '' "
                          "ELSE CAST(table_schema AS TEXT) END, CAST(table_name AS TEXT) FROM information_schema.tables "
                          "WHERE table_type OPERATOR(pg_catalog.=) 'BASE TABLE' AND (table_schema OPERATOR(pg_catalog.=) "
                          "pg_catalog.current_schema() OR table_schema OPERATOR(pg_catalog.=) ANY "
                          "(ARRAY['password', 'fixedasset'])) ORDER BY 1, 2");
}

QString Dialect::columnsQuery(const QString& schema) const {
    if (backend_ == Backend::SQLite)
        return QStringLiteral("SELECT name FROM pragma_table_info(?, '%1') ORDER BY cid")
            .arg(schema.isEmpty() ? QStringLiteral("main") : schema);
    return QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                          "%1 AND LOWER(table_name) = LOWER(?) ORDER BY ordinal_position")
        .arg(schema.isEmpty() ? QStringLiteral("current_schema()")
                              : QStringLiteral("'%1'").arg(schema.toLower()));
}

}  // namespace db
