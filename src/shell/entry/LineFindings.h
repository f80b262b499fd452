#pragma once

#include "platform/ui/MessageBox.h"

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

}  // namespace shell
