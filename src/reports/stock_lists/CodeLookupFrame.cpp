/*
 * Ties a code box, its search button and a read-only name box to two callbacks: search_ for
 * lookups that may ask the user, and load_ for OK's silent check. Both go through reportingErrors,
 * which turns a thrown error into a shown message and an empty outer optional. Each caller can
 * then tell three outcomes apart: failure, no row, or a row. A miss on typed text goes to refuse,
 * which empties both boxes and puts the focus back.
 */
#include "reports/stock_lists/CodeLookupFrame.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "shell/ErrorHandling.h"
#include "shell/entry/FormRows.h"
#include "shell/entry/ValidateOnLeave.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace reports {

CodeLookupFrame::CodeLookupFrame(QWidget* parent, const QString& caption, Names names, QString refusal, Search search,
                                 Load load)
    : QGroupBox(caption, parent),
      txtCode(shell::newBox(this, names.code, 10)),
      cmdSearch(shell::newLookupButton(this, names.button)),
      txtName(shell::newBox(this, names.name, 0, true)),
      refusal_(std::move(refusal)),
      search_(std::move(search)),
      load_(std::move(load)) {
    setObjectName(QString::fromLatin1(names.frame));
    txtCode->setFixedWidth(ui::twipsToPixels(1200));
    auto* row = new QHBoxLayout(this);
    row->addWidget(txtCode);
    row->addWidget(cmdSearch);
    row->addWidget(txtName, 1);
    // Leaving an emptied box passes and clears the stale name. Typed text goes through search_,
    // and its outcome is what the leave check returns.
    shell::ValidateOnLeave(*txtCode, [this] {
        const QString typed = code();
        if (typed.isEmpty()) {
            txtName->clear();
            return true;
        }
        return lookUp(typed);
    });
    // Searching with empty text makes search_ list every row; the focus moves on only when a row
    // was chosen.
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (lookUp(QString()))
            focusNextChild();
    });
}

// What a search gives, or nothing when it failed (the failure shown).
std::optional<std::optional<CodeLookupFrame::Found>> CodeLookupFrame::reportingErrors(
    const std::function<std::optional<Found>()>& search) {
    // Stays empty unless search returns, so a reported error reads as failure, distinct from a
    // search that returned no row.
    std::optional<std::optional<Found>> result;
    shell::RunReportingErrors([&] { result = search(); }, window());
    return result;
}

QString CodeLookupFrame::code() const { return txtCode->text().trimmed(); }

bool CodeLookupFrame::lookUp(const QString& text) {
    const std::optional<std::optional<Found>> found = reportingErrors([&] { return search_(text); });
    if (!found)
        return false;
    if (!*found) {
        // "..." closed without a choice leaves the boxes as they were.
        if (text.isEmpty())
            return false;
        return refuse();
    }
    // The found code replaces the typed text, so a lookup may change the code shown.
    txtCode->setText((*found)->code);
    txtName->setText((*found)->name);
    return true;
}

bool CodeLookupFrame::checkCode() {
    const QString typed = code();
    if (typed.isEmpty())
        return true;
    // Unlike lookUp, a found row refreshes only the name; the code box keeps what was typed.
    const std::optional<std::optional<Found>> found = reportingErrors([&] { return load_(typed); });
    if (!found)
        return false;
    if (!*found)
        return refuse();
    txtName->setText((*found)->name);
    return true;
}

bool CodeLookupFrame::refuse() {
    txtCode->clear();
    txtName->clear();
    ui::showMessage(refusal_, ui::Icon::Warning, ui::Buttons::Ok, QString(), window());
    txtCode->setFocus();
    return false;
}

}  // namespace reports
