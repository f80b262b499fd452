#pragma once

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

// Saves the term in one transaction: the row of its code, or for code 0 a new row under the
// highest code plus one (two workstations never take the same). The description is written
// trimmed. Returns the code saved.
int saveTerms(db::Connection& connection, const TermsEntry& terms);

// The number of days typed into the box: an optional sign, digits and at most one decimal
// point, blanks around allowed, rounded to whole days; nothing for any other text or for a
// number too large to keep.
std::optional<int> daysFromText(const QString& text);

}  // namespace reference_tables
