#include "platform/ui/FilesByName.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>

namespace ui {

namespace {

// Icons and types as the name and the kind of entry give them, the file itself never opened.
class NamesOnly : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Folder");
        return info.suffix().isEmpty() ? QStringLiteral("File") : QStringLiteral("%1 File").arg(info.suffix());
    }
};

}  // namespace

void listFilesByName(QFileDialog& dialog) {
    static NamesOnly provider;  // outlives every dialog
    dialog.setIconProvider(&provider);
}

}  // namespace ui
