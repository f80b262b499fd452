#include "platform/db/FieldNames.h"

namespace db {

namespace {
// Up to this many fields a scan is faster than hashing a lowered copy of the name.
constexpr int kScanLimit = 24;

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

// Equal ignoring case, as QString::compare finds it: character by character, so texts of
// different lengths never match. A field is found by name for every value read, and the full
// folding cost as much as reading the value: names in plain ASCII, as SQL's are, compare here
// without it.
bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (asciiLower(x) != asciiLower(y))
            return false;
    }
    return true;
}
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
        if (sameName(names_[i], name))
            return i;
    return -1;
}

}  // namespace db
