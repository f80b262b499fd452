#include "platform/db/FieldNames.h"

namespace db {

namespace {
// Up to this many fields a scan is faster than hashing a lowered copy of the name.
constexpr int kScanLimit = 24;
}  // namespace

FieldNames::FieldNames(QStringList names) : names_(std::move(names)) {
    if (names_.size() > kScanLimit)
        for (int i = 0; i < names_.size(); ++i)
            indexByLowerName_.insert(names_[i].toLower(), i);
}

int FieldNames::indexOf(const QString& name) const {
    if (names_.size() > kScanLimit)
        return indexByLowerName_.value(name.toLower(), -1);
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace db
