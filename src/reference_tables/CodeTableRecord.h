#pragma once

#include "business/BusinessObject.h"
#include "platform/db/DatabaseError.h"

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
    // What a window read of the row of the code, for its save (nothing held for an empty code).
    virtual db::HeldRecord held(db::Connection& connection, const QString& code) const = 0;
    // What the window's boxes show of the row it read, as its save gives them: a field that
    // gives the same at the save was not changed by its user (db::HeldRecord::setShown).
    virtual void show(db::HeldRecord& held, const QString& code, const QString& description,
                      const QString& status) const = 0;
    // Saves the row of the code (of a row the window read, only the fields its user changed:
    // db::HeldRecord), or a new row under the next free code when code is empty. The held
    // record then holds what was saved.
    virtual void save(db::Connection& connection, db::HeldRecord& held, const QString& code,
                      const QString& description, const QString& status) = 0;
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
    db::HeldRecord held(db::Connection& connection, const QString& code) const override {
        const db::RecordLayout layout = Cls().heldLayout();
        db::HeldRecord held(layout, QStringLiteral("%1 %2").arg(db::columnCaption(layout.keyColumns.first()), code));
        if (!code.isEmpty())
            held.load(connection, {key(code)});
        return held;
    }
    void show(db::HeldRecord& held, const QString& code, const QString& description,
              const QString& status) const override {
        Cls shown;
        fill(shown, code, description, status);
        held.setShown(shown.heldFields());
    }
    void save(db::Connection& connection, db::HeldRecord& held, const QString& code, const QString& description,
              const QString& status) override {
        Cls saved;
        saved.setActiveConnection(&connection);
        saved.setHeld(&held);
        fill(saved, code, description, status);
        saved.Update();
        held.saved({QVariant(saved.Code())}, saved.savedFields());
    }

private:
    static void fill(Cls& record, const QString& code, const QString& description, const QString& status) {
        if constexpr (numeric)
            record.setCode(code.isEmpty() ? 0 : int(business::codeNumber(code)));
        else
            record.setCode(code.isEmpty() ? QStringLiteral("0") : code);
        record.setDescription(description);
        record.setStatus(status);
    }

    static QVariant key(const QString& code) {
        if constexpr (numeric)
            return int(business::codeNumber(code));
        else
            return code;
    }

    static constexpr bool numeric = std::is_same_v<typename Cls::Key, int>;
    Cls object_;
};

}  // namespace reference_tables
