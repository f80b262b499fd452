#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace db {
struct ConnectionSettings;
}

namespace inv {
class Error;
}

namespace report {

// Why the output file at path cannot be written, the path shown with its control characters
// written out, so that the message stays one line.
inv::Error outputFailure(const QString& path, const QString& reason);

// Where a spreadsheet asked for at path is written: a path not ending in ".xlsx" gets that suffix.
QString xlsxPath(const QString& path);

// What an output is, which sets where it is written and what stands at its name it replaces.
enum class OutputKind {
    Pdf,          // at the name given; a link there is replaced, never written through
    PrintFile,    // likewise, and a link there is refused: the print dialog would open it
    Spreadsheet,  // at xlsxPath of the name given, the name as given refused first when it is a
                  // database's file or an SQLite database: the suffix added to it hides nothing
};

// A report's output file, written whole or not at all: under a temporary name beside its place
// (the owner's only), put there only once every byte is written and on the disk. Its folder is
// opened once: the name is checked, the temporary made and put in place in that folder, whatever
// its path comes to lead to meanwhile. A write that fails (a full disk included) leaves no file
// behind and what was at its place as it was. A link at its place is never written through.
// Every failure throws inv::Error naming the file and the system's reason.
class OutputFile {
public:
    // Refuses at once, making nothing: a name that would destroy a database
    // (refuseDatabaseAsOutput, of the database given: null for none), and a place that holds
    // something other than a file or a link (a folder, a device, a named pipe), which cannot be
    // replaced whole.
    OutputFile(const QString& asked, OutputKind kind, const db::ConnectionSettings* database);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& path() const { return path_; }
    // Appends what is left to read of the device.
    void write(QIODevice& from);
    // Puts the file in its place.
    void commit();

private:
    void makeTemporary();
    [[noreturn]] void fail(const QString& reason) const;
    // Fails with the system's reason for the call that just failed.
    [[noreturn]] void failed() const;

    // A file descriptor, closed with its holder.
    struct Descriptor {
        int fd = -1;
        ~Descriptor();
    };

    QString path_;
    Descriptor folder_;
    QByteArray name_;
    QByteArray temporary_;  // its name in the folder while it is written
    int file_ = -1;
};

}  // namespace report
