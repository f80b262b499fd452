#include "platform/db/SqliteFileStart.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace db::sqlite {

namespace {

// A file opened through the file layer, closed through it (SQLite then keeps the descriptor open
// for as long as a connection of this process holds a lock on the file).
class LayerFile {
public:
    LayerFile(sqlite3_vfs* layer, const char* name) : room_(new char[std::size_t(layer->szOsFile)]()) {
        int given = 0;
        file_ = reinterpret_cast<sqlite3_file*>(room_.get());
        opened_ = layer->xOpen(layer, name, file_, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &given) == SQLITE_OK;
    }
    ~LayerFile() {
        if (file_->pMethods)
            file_->pMethods->xClose(file_);
    }
    LayerFile(const LayerFile&) = delete;
    LayerFile& operator=(const LayerFile&) = delete;

    bool opened() const { return opened_; }
    sqlite3_file* file() const { return file_; }

private:
    std::unique_ptr<char[]> room_;
    sqlite3_file* file_ = nullptr;
    bool opened_ = false;
};

}  // namespace

std::optional<FileStart> readFileStart(const QString& path, qint64 bytes) {
    sqlite3_vfs* layer = sqlite3_vfs_find(nullptr);
    if (!layer)
        return std::nullopt;
    QByteArray full(layer->mxPathname + 1, '\0');
    if (layer->xFullPathname(layer, QFile::encodeName(path).constData(), int(full.size()), full.data()) != SQLITE_OK)
        return std::nullopt;
    // The layer takes a database's name in the form SQLite gives it (with room for parameters).
    const std::unique_ptr<const char, void (*)(const char*)> name(
        sqlite3_create_filename(full.constData(), "", "", 0, nullptr),
        [](const char* made) { sqlite3_free_filename(made); });
    if (!name)
        return std::nullopt;
    const LayerFile file(layer, name.get());
    if (!file.opened())
        return std::nullopt;
    sqlite3_int64 size = 0;
    if (file.file()->pMethods->xFileSize(file.file(), &size) != SQLITE_OK)
        return std::nullopt;
    FileStart start{size, QByteArray(std::min<qint64>(bytes, size), '\0')};
    if (!start.bytes.isEmpty() &&
        file.file()->pMethods->xRead(file.file(), start.bytes.data(), int(start.bytes.size()), 0) != SQLITE_OK)
        return std::nullopt;
    return start;
}

}  // namespace db::sqlite
