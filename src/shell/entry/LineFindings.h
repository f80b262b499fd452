#pragma once

#include "platform/ui/MessageBox.h"
#include "shell/entry/LineRefusals.h"

#include <QString>
#include <vector>

namespace shell {

// What the checks of a line found before it is committed (see EntryLinesModel.h): a refusal
// ends the commit; a question goes on only when answered Yes. Either way the window puts the
// focus on the finding's field, one of the window's own Field values. No window here: the
// window shows the findings (confirmFindings).
template <class Field>
struct LineFinding {
    QString message{};
    QString title{};
    Field focus{};
    bool question = false;
    ui::Icon icon = ui::Icon::Information;
};

// Every finding of a line, in the order the user meets them; a refusal is always the last.
template <class Field>
using LineFindings = std::vector<LineFinding<Field>>;

// Ends a line's findings with a refusal (information box, "MESSAGE" unless told otherwise) and
// gives them back: `return refused(found, kInvalidQuantity, Field::Quantity);`.
template <class Field>
LineFindings<Field> refused(LineFindings<Field>& found, const QString& message, Field focus,
                            const QString& title = kMessageTitle) {
    found.push_back({message, title, focus});
    return found;
}

}  // namespace shell
