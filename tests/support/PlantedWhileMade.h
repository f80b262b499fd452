#pragma once

#include <QString>
#include <array>
#include <vector>

namespace test_support {

// The moments of making a database at which another program may rename something over a name of
// its files: once its files are made (as SQLite opens a part), once SQLite opened the main file,
// once it attached the part, and just before the making says it is done.
enum class MakingMoment { FilesMade, Opened, Attached, Made };
inline constexpr std::array kEveryMakingMoment{MakingMoment::FilesMade, MakingMoment::Opened,
                                               MakingMoment::Attached, MakingMoment::Made};

// A name of the database's files, and the moment something is put there.
struct PlantingCase {
    MakingMoment step;
    QString name;
};

// Each file of the database named base (its main file and its parts) at every moment, and each
// of their journals just before the making says it is done (SQLite deletes one that stands
// beside an empty file as it opens it).
std::vector<PlantingCase> plantingCases(const QString& base);

// While it lives, renames a link to target (a named pipe where target is empty) over path at that
// moment of making the database whose part ends with partName, as another program would.
class PlantedWhileMade {
public:
    PlantedWhileMade(MakingMoment moment, const QString& path, const QString& target, const QString& partName);
    ~PlantedWhileMade();
    PlantedWhileMade(const PlantedWhileMade&) = delete;
    PlantedWhileMade& operator=(const PlantedWhileMade&) = delete;

    bool planted() const { return planted_; }

private:
    void plant();

    QString path_;
    QString target_;
    bool planted_ = false;
};

}  // namespace test_support
