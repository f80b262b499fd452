#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace report {

// A value named in a printed text: {Field}, {?Parameter} or {@Special}, each optionally with a
// format after a bar: {PODate|MMMM d, yyyy}.
struct Placeholder {
    enum Kind { Field, Parameter, Special } kind = Field;
    QString name;  // parameters keep their braces ("{?SupplierID}"); specials without the "@"
    QString format;
    int start = 0;
    int length = 0;
};

std::vector<Placeholder> placeholders(const QString& text);
// Company, Address, Title, Page, Pages, PrintTime, PrintDate, Count.
bool isSpecialName(const QString& name);
// The text with every {Field}, {?Parameter} and {@Name} replaced by what value() gives for it.
QString expand(const QString& text, const std::function<QString(const Placeholder&)>& value);

}  // namespace report
