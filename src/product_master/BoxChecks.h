#pragma once

#include "platform/core/Decimal.h"

#include <QString>
#include <vector>

class QLineEdit;

namespace product_master {

// The number boxes of a record page whose check, when a box is left and again before a save,
// rewrites a number of 0 or more with the box's decimals and a negative one as the box's
// negative text, and refuses anything else (an empty box too). The page reads its boxes through
// them as their checks leave them, when it loads a record and when it saves, so that the save
// compares what a box shows with what the same box showed at the load (a box its user only
// passed through, or could not enter, changed nothing), never with the figure stored behind it.
class NumberBoxes {
public:
    void add(QLineEdit& box, int decimals, const QString& negativeText);
    // The check of a box added: its message shown and false for a text that is no number.
    bool check(QLineEdit& box, const QString& message) const;
    // The box's text as its check leaves it; one whose text is no number, or one not added, as
    // it stands.
    QString checkedText(const QLineEdit& box) const;
    // The number the box's text begins with, as its check leaves it (0 for none).
    inv::Decimal number(const QLineEdit& box) const;

private:
    struct Form {
        const QLineEdit* box;
        int decimals;
        QString negativeText;
    };
    const Form* form(const QLineEdit& box) const;

    std::vector<Form> forms_;
};

}  // namespace product_master
