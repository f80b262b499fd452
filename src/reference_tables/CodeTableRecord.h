#pragma once

#include "business/BusinessObject.h"

#include <QString>
#include <memory>
#include <type_traits>

namespace reference_tables {

// A row of a code table seen through its business object, with the code as the list shows
// it: text end to end, so that a stored key "07" stays "07".
class CodeTableRecord {
public:
    virtual ~CodeTableRecord() = default;
    // Reads the row of the code; false when there is none.
    virtual bool load(db::Connection& connection, const QString& code) = 0;
    virtual QString code() const = 0;
    virtual QString description() const = 0;
    virtual QString status() const = 0;
    // Saves the row of the code, or a new row under the next free code when code is empty.
    virtual void save(db::Connection& connection, const QString& code, const QString& description,
                      const QString& status) = 0;
};

// The record of business class Cls, read by its load member Load (which takes the code as a
// number or as text, as the class keys its table).
template <class Cls, auto Load>
class CodeTableRecordOf : public CodeTableRecord {
public:
    bool load(db::Connection& connection, const QString& code) override {
        object_.setActiveConnection(&connection);
        if constexpr (numeric)
            return (object_.*Load)(int(business::codeNumber(code)));
        else
            return (object_.*Load)(code);
    }
    QString code() const override {
        if constexpr (numeric)
            return QString::number(object_.Code());
        else
            return object_.Code();
    }
    QString description() const override { return object_.Description(); }
    QString status() const override { return object_.Status(); }
    void save(db::Connection& connection, const QString& code, const QString& description,
              const QString& status) override {
        Cls saved;
        saved.setActiveConnection(&connection);
        if constexpr (numeric)
            saved.setCode(code.isEmpty() ? 0 : int(business::codeNumber(code)));
        else
            saved.setCode(code.isEmpty() ? QStringLiteral("0") : code);
        saved.setDescription(description);
        saved.setStatus(status);
        saved.Update();
    }

private:
    static constexpr bool numeric = std::is_same_v<typename Cls::Key, int>;
    Cls object_;
};

}  // namespace reference_tables
