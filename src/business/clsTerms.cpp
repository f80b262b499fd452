/*
 * Reads payment terms from tbInvTerms through the CodeTable base. LoadTerms fetches a row by code
 * or by trimmed description, and SearchTerms runs the lookup and loads the chosen code.
 */
#include "business/clsTerms.h"


namespace business {

namespace {
const CodeTableDefinition kDefinition{"clsTerms", "tbInvTerms", "TermsID", "Terms", "Status", "LoadTerms", "",
                                      database::Right::TermsTable};
}

// Along with the code table's own columns, NoDays is read as a whole number into NumberOfDays.
clsTerms::clsTerms()
    : CodeTable(kDefinition, {columns::whole("NoDays", &TermsFields::NumberOfDays)}) {}

bool clsTerms::LoadTerms(int TermsID, const QString& TermDesc) {
    // TermsID is bound twice: once to match the row and once to sort that row ahead of a
    // description match.
    return loadCode(TermsID, [&] {
        // The row with the code comes first when another row has the description.
        return activeConnection().open(
            QStringLiteral("SELECT * FROM tbInvTerms WHERE TermsID = ? OR Terms = ? "
                           "ORDER BY CASE WHEN TermsID = ? THEN 0 ELSE 1 END, TermsID"),
            {TermsID, TermDesc.trimmed(), TermsID});
    });
}

bool clsTerms::SearchTerms(const QString& TermsID) {
    return searchCode(LookupTerms, TermsID,
                      [this](int code) { return LoadTerms(code, QString()); });
}

}  // namespace business
