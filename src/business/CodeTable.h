#pragma once

#include "business/Lookups.h"
#include "business/Record.h"
#include "database/rights/RequiredRight.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace business {

// The small reference tables whose rows are a code, a description and a status.
struct CodeTableDefinition {
    const char* className;
    const char* table;
    const char* keyColumn;
    const char* descriptionColumn;
    const char* statusColumn;
    const char* loadMember;  // named in the source of the load's class error
    const char* statusNullAs = "";
    // The right a save needs: the one of the table's maintenance entry; none where it has none.
    std::optional<database::Right> right = std::nullopt;
};

// Key styles: how a code is told empty, bound, and numbered when a new record is saved.

// Whole-number codes; 0 is the empty key and the code of a new record.
struct NumericKey {
    using Value = int;
    static bool isEmpty(int code) { return code == 0; }
    static QVariant savedKey(db::Connection&, const CodeTableDefinition&, int code) { return code; }
    static bool takesNewKey(int) { return true; }
    static int newKey(db::Connection& connection, const CodeTableDefinition& table);
    // A code chosen in a lookup, as its number rounded to a whole number.
    static int fromChosen(const QString& code);
};

// Texts holding a whole number ("12"); "0" is the empty key and the code of a new record.
struct NumberTextKey {
    using Value = QString;
    // A text that is not a number is a failure (the class error of the caller).
    static bool isEmpty(const QString& code);
    // A stored key is kept as it is written ("07" stays "07"); a code that no row has is saved
    // as its number ("012" is the row "12").
    static QVariant savedKey(db::Connection& connection, const CodeTableDefinition& table,
                             const QString& code);
    static bool takesNewKey(const QString&) { return true; }
    static QString newKey(db::Connection& connection, const CodeTableDefinition& table);
};

// One-letter codes; a blank code or "New" takes the letter after the highest code's first
// letter (refused after Z), any other code without a row is inserted as it is.
struct LetterKey {
    using Value = QString;
    static bool isEmpty(const QString& code) { return code.trimmed().isEmpty(); }
    static QVariant savedKey(db::Connection&, const CodeTableDefinition&, const QString& code) {
        return code;
    }
    static bool takesNewKey(const QString& code) {
        return code.trimmed().isEmpty() || code == QStringLiteral("New");
    }
    static QString newKey(db::Connection& connection, const CodeTableDefinition& table);
};

template <class Key>
struct CodeFields {
    Key Code{};
    QString Description;
    QString Status;
};

// A code-table class: its definition and key style give the load, save and search of the
// frame. Fields may extend CodeFields with further columns (declared by extraColumns).
template <class KeyStyle, class Fields = CodeFields<typename KeyStyle::Value>>
class CodeTable : public Record<Fields> {
public:
    using Key = typename KeyStyle::Value;

    BUSINESS_PROPERTY(Key, Code)
    BUSINESS_PROPERTY(QString, Description)
    BUSINESS_PROPERTY(QString, Status)

    // The record's row, for the held record of a window (db::HeldRecord) that setHeld hands in.
    db::RecordLayout heldLayout() const { return {table(), {keyColumn()}, {}}; }
    // The fields Update writes to the row a window read, as the object holds them.
    QVariantMap heldFields() const { return fieldMap(this->savedValues(keyColumn())); }

protected:
    CodeTable(const CodeTableDefinition& definition, ColumnMap<Fields> extraColumns = {})
        : Record<Fields>(QString::fromLatin1(definition.className)), definition_(definition) {
        if constexpr (std::is_same_v<Key, int>)
            map_.push_back(columns::whole<Fields>(definition.keyColumn, &Fields::Code));
        else
            map_.push_back(columns::text<Fields>(definition.keyColumn, &Fields::Code));
        map_.push_back(columns::text<Fields>(definition.descriptionColumn, &Fields::Description));
        map_.push_back(columns::text<Fields>(definition.statusColumn, &Fields::Status,
                                     QString::fromLatin1(definition.statusNullAs)));
        for (auto& column : extraColumns)
            map_.push_back(std::move(column));
    }

    const ColumnMap<Fields>& columnMap() const override { return map_; }
    QString table() const { return QString::fromLatin1(definition_.table); }
    QString keyColumn() const { return QString::fromLatin1(definition_.keyColumn); }

    using Fetch = std::function<db::Recordset()>;

    // The frame's load of key, raising the class error of the load member on a failure.
    // fetch replaces the select by key on ActiveConnection.
    bool loadCode(const Key& key, const Fetch& fetch = nullptr) {
        return this->guarded(QString::fromLatin1(definition_.loadMember),
                             [&] { return loadCodeUnguarded(key, fetch); });
    }
    bool loadCodeUnguarded(const Key& key, const Fetch& fetch) {
        const bool sameKey = key == this->fields_.Code;
        const bool emptyKey = !sameKey && KeyStyle::isEmpty(key);
        return this->loadRecord(sameKey, emptyKey, [&] {
            return fetch ? fetch() : selectByKey(this->activeConnection(), key);
        });
    }
    db::Recordset selectByKey(db::Connection& connection, const Key& key) const {
        return connection.open(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table(), keyColumn()),
            {QVariant(key)});
    }

    // Saves the record as the row of its code, inserting it under a new code when no row has
    // it; the code the row is saved under is handed back to Code.
    bool Update() {
        return this->guarded(QStringLiteral("Update"), [&] {
            db::Connection& c = this->activeConnection();
            db::Transaction transaction(c);
            if (definition_.right)
                database::requireRight(c, *definition_.right);
            const ColumnValues values = this->savedValues(keyColumn());
            const Key held = this->fields_.Code;
            const QVariant saved =
                saveRow(c, table(), keyColumn(), KeyStyle::savedKey(c, definition_, held), values, values,
                        KeyStyle::takesNewKey(held)
                            ? std::function<QVariant()>([&] { return QVariant(KeyStyle::newKey(c, definition_)); })
                            : std::function<QVariant()>(),
                        this->heldRecord());
            transaction.commit();
            this->setSavedFields(fieldMap(values));
            this->fields_.Code = saved.value<Key>();
            return true;
        });
    }

    // The frame's search through the code lookup of the list.
    bool searchCode(LookupType list, const QString& text, const std::function<bool(Key)>& load);

private:
    const CodeTableDefinition& definition_;
    ColumnMap<Fields> map_;
};

template <class KeyStyle, class Fields>
bool CodeTable<KeyStyle, Fields>::searchCode(LookupType list, const QString& text,
                                             const std::function<bool(Key)>& load) {
    return BusinessObject::loadChosen(lookups().chooseCode(list, text, QString()), [&](const QString& code) {
        return load(KeyStyle::fromChosen(code));
    });
}

}  // namespace business
