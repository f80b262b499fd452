#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <optional>

namespace db {

enum class Backend { SQLite, PostgreSQL };

// Which file a name led to: its device and inode.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Where the database lives: an SQLite file, or a PostgreSQL server given by a libpq connection
// string, every keyword of it kept as written: host, port, dbname, user and password in their own
// fields (empty when not given: libpq's defaults, a service's or the environment's, hold), the
// others in `options` as a connection string of their own.
struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString sqlitePath;
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    QString options;  // the further keywords ("sslmode='require' service='site'"), passed through
    // What the text these settings were read from may carry as a password (HiddenPasswords.h:
    // passwordsIn), libpq's reading of it or not: never shown (passwordsHidden).
    QStringList passwordsGiven;
    // PostgreSQL's search path from the session's start (and the role signed on as), whatever
    // the database's or a role's settings say: the program's schema, after pg_catalog (searched first when not named), so
    // that a function or operator made in the database never stands in for the server's own.
    QString searchPath = QStringLiteral("public");
    // A superuser's own connection for what only a superuser may do, which runs nothing any role
    // of the database made (ReaderStep), held for that step only: the one session
    // whose user may do more than the program's role (refuseMoreThanTheProgramsRole refuses
    // every other).
    bool superusersOwnStep = false;
    // The files of an SQLite database by their schema names ("main", then each part's), as the
    // first connection of these settings opened them: every later one (a report's), and every unit
    // of work, uses those very files or is refused, never another put at a name since (the
    // database's folder moved away, another in its place, a part replaced).
    std::map<QString, FileIdentity> sqliteFiles;

    static ConnectionSettings sqlite(const QString& path);
    // What a text names, read from the text alone, never from what the file system holds: a text
    // in the form of a connection string is a PostgreSQL connection string, read by libpq's own
    // parser and refused (inv::Error, with libpq's reason) when libpq does not take it. That form
    // is a URI's start (a scheme and ':'), libpq's scheme ("postgres", in any case) whatever
    // follows, a word and "=", a word and ':' before a keyword form, or a quote. Any other text is
    // the path of an SQLite file, "~/" at its start the home folder (refused where none is set).
    static ConnectionSettings parse(const QString& text);
    // The server and database, or the file, in a message's words: no part of a password in it.
    QString displayName() const;
    // The text (libpq's words, a message) with each password these settings carry as "***".
    QString passwordsHidden(const QString& text) const;
    // A Qt database of these settings under connectionName, not yet opened; on PostgreSQL it opens
    // with the session's startup options (StartupOptions.h: openWith), on SQLite by the name SQLite
    // opens its file under (sqlite::openingName, with the option QSQLITE_OPEN_URI).
    QSqlDatabase addQtDatabase(const QString& connectionName) const;

    // The workstation's configured database (settings group "Connection"); by default an
    // SQLite file in the user's data folder (defaultSqlitePath). The password is never kept there.
    // Its SQLite path is read as parse reads a text: refused (inv::Error) in a connection string's
    // form.
    static ConnectionSettings configured();
    void saveAsConfigured() const;
    // inventory.db in the program's data folder (~/.local/share/Inventory System); a database an
    // earlier version made one folder deeper stays in use where it is. Nothing is created here.
    static QString defaultSqlitePath();
};

}  // namespace db
