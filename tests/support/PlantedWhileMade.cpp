/*
 * Puts a named pipe or a symbolic link at one database file name at a chosen moment while the
 * database is being made, as another program racing the making would. The constructor installs two
 * hooks in db::sqlite that call plant at the matching moment, and the destructor clears them.
 * plantingCases lists the names and moments a test runs through.
 */
#include "support/PlantedWhileMade.h"

#include "platform/db/SqliteFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

std::vector<PlantingCase> plantingCases(const QString& base) {
    const QStringList made{base + QStringLiteral(".db"), base + QStringLiteral(".Password.db"),
                           base + QStringLiteral(".FixedAsset.db")};
    std::vector<PlantingCase> cases;
    // Four moments times three files gives 12 cases, and each file's three journals at Made add 9,
    // for 21 cases in all.
    for (const MakingMoment step : kEveryMakingMoment)
        for (const QString& name : made)
            cases.push_back({step, name});
    for (const QString& name : made)
        for (const char* journal : {"-wal", "-shm", "-journal"})
            cases.push_back({MakingMoment::Made, name + QLatin1String(journal)});
    return cases;
}

PlantedWhileMade::PlantedWhileMade(MakingMoment moment, const QString& path, const QString& target,
                                   const QString& partName)
    : path_(path), target_(target) {
    // FilesMade has no making step of its own, so it is caught just before SQLite opens the named
    // part.
    db::sqlite::setBeforeSqliteOpens([this, moment, partName](const QString& file) {
        if (moment == MakingMoment::FilesMade && file.endsWith(partName))
            plant();
    });
    db::sqlite::setAtMakingStep([this, moment, partName](db::sqlite::MakingStep reached, const QString& file) {
        // Opened and Made fire whatever the file is; Attached only fires for the named part.
        if ((moment == MakingMoment::Opened && reached == db::sqlite::MakingStep::Opened) ||
            (moment == MakingMoment::Attached && reached == db::sqlite::MakingStep::Attached && file.endsWith(partName)) ||
            (moment == MakingMoment::Made && reached == db::sqlite::MakingStep::Made))
            plant();
    });
}

// Clearing both hooks keeps later connections in the test from planting anything.
PlantedWhileMade::~PlantedWhileMade() {
    db::sqlite::setBeforeSqliteOpens({});
    db::sqlite::setAtMakingStep({});
}

void PlantedWhileMade::plant() {
    // Made beside the name, then renamed over whatever stands there.
    const QByteArray made = QFile::encodeName(QFileInfo(path_).absolutePath() + QStringLiteral("/.planted"));
    // Creating the object in the same folder and then renaming it replaces whatever stands at path
    // in one step; planted_ records whether the latest attempt both created it and renamed it.
    planted_ = (target_.isEmpty() ? ::mkfifo(made.constData(), 0600)
                                  : ::symlink(QFile::encodeName(target_).constData(), made.constData())) == 0 &&
               std::rename(made.constData(), QFile::encodeName(path_).constData()) == 0;
}

}  // namespace test_support
