#pragma once

#include <QString>
#include <exception>

namespace inv {

// What kind of failure an error is, the same on every database backend, so that a caller can
// react to a duplicate key or a conflict without reading a driver's own numbers.
enum class ErrorKind {
    General,       // anything else, and every failure the program raises itself
    DuplicateKey,  // a unique key already holds the value
    Conflict,      // deadlock, serialisation failure or a kept statement gone stale: the whole unit
                   // of work may run again
    Busy,          // a lock was not granted in time, or the statement ran past its time-out
    TooLong,       // a text longer than its column
    Constraint,    // another rule of the table refused the row (not null, check, reference)
    Connection,    // the connection could not be opened or set up, or was lost
    ReadOnly,      // the database may not be changed here (a report's reads, a read-only file)
    NoRight,       // the signed-on user does not hold the right the work needs
    Damaged,       // the database's files or pages are corrupt: only a backup mends them
    Full,          // the disk that holds the database is full
    Data,          // a value the statement met cannot be worked with (a division by zero, a bad
                   // cast): it fails alike every time on the same data
    Statement,     // the statement itself was refused (its wording, a name it uses, a right it needs):
                   // it fails alike every time it runs
};

// The one failure type of the program: a number, the source that raised it, a readable
// description and its kind. Windows catch it and show the description. Database failures
// carry the driver's own number, a kind that does not depend on the backend, and the reason in
// the program's words (db::refusalReason: never a value), for a caller that may show it.
class Error : public std::exception {
public:
    Error(int number, QString source, QString description, ErrorKind kind = ErrorKind::General,
          QString reason = {});
    explicit Error(QString description);

    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }
    ErrorKind kind() const { return kind_; }
    const QString& reason() const { return reason_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int number_ = 0;
    QString source_;
    QString description_;
    ErrorKind kind_ = ErrorKind::General;
    QString reason_;
    QByteArray utf8_;
};

}  // namespace inv
