/*
 * Scans the text by hand for blanks, a sign, ASCII digits and at most one point, then parses only
 * that span.
 */
#include "shell/entry/LeadingNumber.h"

namespace shell {

inv::Decimal leadingNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    // The check below 128 keeps to ASCII digits, so a digit from another script ends the number.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point such as "-." has no digits and gives 0, and so does a failed parse.
    if (digits == 0)
        return inv::Decimal();
    return inv::Decimal::parse(QStringView(text).mid(start, i - start)).value_or(inv::Decimal());
}

}  // namespace shell
