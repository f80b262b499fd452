#pragma once

// A file dialog brought to a folder as a user browsing there would, and left there until it has
// listed each file of it with its type. Header-only.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <gtest/gtest.h>

namespace test_support {

inline void listFolderIn(QFileDialog& dialog, const QString& folder) {
    dialog.setDirectory(folder);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_FALSE(files.isEmpty());
    const auto listed = [&] {
        for (const QString& file : files) {
            const QModelIndex index = model->index(QDir(folder).filePath(file));
            if (!index.isValid() || model->type(index).isEmpty())
                return false;
        }
        return true;
    };
    for (QDeadlineTimer deadline(30000); !listed() && !deadline.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(listed()) << folder.toStdString();
}

}  // namespace test_support
