/*
 * Each box added keeps its decimals and negative text, and check() and checkedText() pass the
 * box's text through decimalIn and the same rewrite, so a load and a save read a box alike.
 * check() writes the rewritten text back into the box or shows the message; checkedText() and
 * number() only read it.
 */
#include "product_master/BoxChecks.h"

#include "platform/ui/MessageBox.h"
#include "product_master/BoxNumbers.h"
#include "shell/entry/NumberText.h"

#include <QLineEdit>
#include <optional>

namespace product_master {

namespace {

// A negative number becomes the negative text whatever its size; zero and above keep the box's
// decimals.
std::optional<QString> checked(const QString& text, int decimals, const QString& negativeText) {
    const std::optional<inv::Decimal> value = decimalIn(text);
    if (!value)
        return std::nullopt;
    return value->sign() < 0 ? negativeText : value->toFixed(decimals);
}

}  // namespace

void NumberBoxes::add(QLineEdit& box, int decimals, const QString& negativeText) {
    forms_.push_back({&box, decimals, negativeText});
}

// A plain search by the box's address; if a box was added twice, the first entry wins.
const NumberBoxes::Form* NumberBoxes::form(const QLineEdit& box) const {
    for (const Form& form : forms_)
        if (form.box == &box)
            return &form;
    return nullptr;
}

bool NumberBoxes::check(QLineEdit& box, const QString& message) const {
    const Form* f = form(box);
    // A box never added is refused with the message, like a text that is no number.
    const std::optional<QString> text = f ? checked(box.text(), f->decimals, f->negativeText) : std::nullopt;
    if (!text) {
        ui::showMessage(message, ui::Icon::Information);
        return false;
    }
    box.setText(*text);
    return true;
}

QString NumberBoxes::checkedText(const QLineEdit& box) const {
    const Form* f = form(box);
    if (!f)
        return box.text();
    return checked(box.text(), f->decimals, f->negativeText).value_or(box.text());
}

inv::Decimal NumberBoxes::number(const QLineEdit& box) const { return shell::numberValue(checkedText(box)); }

}  // namespace product_master
