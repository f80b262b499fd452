#pragma once

#include "platform/db/HeldRecord.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace reference_tables {

// One term of payment (tbInvTerms) as the terms window edits it.
struct TermsEntry {
    int code = 0;  // TermsID; 0 for a new term
    QString description;
    int days = 0;
    QString status = QStringLiteral("A");  // a null status reads as 'A'
};

// The term of that code, or nothing when there is no such row.
std::optional<TermsEntry> loadTerms(db::Connection& connection, int code);

// What the terms window read of the term, for its save (nothing held for a new one:
// nothing is read for it).
db::HeldRecord heldTerms(db::Connection& connection, int code);
// What the window's boxes show of the term it read, as its save gives them: a field that gives
// the same at the save was not changed by its user (db::HeldRecord::setShown).
void showTerms(db::HeldRecord& held, const TermsEntry& shown);

// Saves the term in one transaction: the row of its code (of one the window read, only the
// fields its user changed: db::HeldRecord), or for code 0 a new row under the highest code plus
// one (two workstations never take the same). The description is written trimmed. Returns the
// code saved; the held record then holds what was saved.
int saveTerms(db::Connection& connection, db::HeldRecord& held, const TermsEntry& terms);

// The number of days typed into the box: an optional sign, digits and at most one decimal
// point, blanks around allowed, rounded to whole days; nothing for any other text or for a
// number too large to keep.
std::optional<int> daysFromText(const QString& text);

}  // namespace reference_tables
