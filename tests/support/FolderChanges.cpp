/*
 * Snapshots a folder so a test can compare before and after. folderContents lists each file's
 * name, octal mode and SHA-1 digest. entriesBeneath lists every entry at any depth. MadeFiles
 * holds a Linux inotify descriptor that collects the names created in or moved into the folder
 * until names() drains it.
 */
#include "support/FolderChanges.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

QStringList folderContents(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        struct stat info {};
        const QString path = dir.filePath(name);
        // A failed stat is reported but the loop goes on, so the file still gets a line, with the
        // zeroed mode.
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        // Only a file that may be read is read: a named pipe would keep the reader waiting. The
        // mode tells the kind.
        QByteArray contents;
        if (QFile file(path); S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly))
            contents = file.readAll();
        // Each line is name, octal mode and hex digest. A regular file with mode 0100644 shows as
        // 100644. A file that was not read gets the digest of no bytes, so a change of kind or
        // permission still alters its line.
        files << QStringLiteral("%1 %2 %3")
                     .arg(name, QString::number(info.st_mode, 8),
                          QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha1).toHex()));
    }
    return files;
}

QStringList entriesBeneath(const QString& folder) {
    const QDir dir(folder);
    QStringList entries;
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries << dir.relativeFilePath(it.next());
    // Sorting removes the order of the walk, so two snapshots of the same tree compare equal.
    entries.sort();
    return entries;
}

// The descriptor is non-blocking, so names() returns once the queue is empty instead of waiting.
// Only creations and moves into the folder are watched, not writes to existing files.
MadeFiles::MadeFiles(const QString& folder) : events_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(events_, 0);
    EXPECT_GE(::inotify_add_watch(events_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO), 0)
        << folder.toStdString();
}

MadeFiles::~MadeFiles() { ::close(events_); }

QStringList MadeFiles::names() {
    QStringList made;
    alignas(inotify_event) char buffer[4096];
    // Reading stops when read gives nothing more. The buffer holds whole events of varying length,
    // each a fixed header followed by len bytes of name, so the cursor moves past both.
    for (ssize_t size; (size = ::read(events_, buffer, sizeof buffer)) > 0;)
        for (const char* at = buffer; at < buffer + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // An event that carries no name is skipped.
            if (event->len > 0)
                made << QFile::decodeName(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    return made;
}

}  // namespace test_support
