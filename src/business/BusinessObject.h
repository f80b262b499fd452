#pragma once

#include "platform/db/HeldRecord.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/InsertRow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>

namespace business {

// The kind of member named in the source of a class error ("clsX:Member Method").
enum class MemberKind { Method, PropertyGet, PropertyLet, PropertySet };

// How a load member treats the key it is given.
struct LoadRules {
    // The key the object already holds: true at once, nothing read and nothing reset.
    bool sameKeyShortcut = true;
    // An empty key resets the object; the load then reports success (or failure).
    bool emptyKeySucceeds = true;
};

using db::ColumnValues;

// A save or load the object refuses for a reason the user can act on (no code left for a new
// record). It reaches the caller with its own text instead of the class error.
class Refused : public inv::Error {
public:
    explicit Refused(QString description) : inv::Error(std::move(description)) {}
};

// Whether a failure reaches the caller as it is, not as the class error: a refusal, a field
// changed meanwhile, a save the signed-on user holds no right for, a conflict (the unit of
// work around it runs once more: db::retryOnConflict), or a database lost to the connection (a
// file of it replaced: the user signs on again).
bool passesUnchanged(const std::exception& failure);

// A related object (a product's supplier, a supplier's terms): created, given the owner's
// connection and loaded with the owner's key on its first read, then kept until released or
// replaced from outside.
template <class T>
class Related {
public:
    template <class Load>
    const std::shared_ptr<T>& get(db::Connection* connection, Load&& load) {
        if (!object_) {
            auto object = std::make_shared<T>();
            object->setActiveConnection(connection);
            load(*object);  // a key without a row leaves the object in its initial state
            object_ = std::move(object);
        }
        return object_;
    }
    void set(std::shared_ptr<T> object) { object_ = std::move(object); }
    const std::shared_ptr<T>& held() const { return object_; }
    void release() { object_.reset(); }

private:
    std::shared_ptr<T> object_;
};

// The frame every business object is built on: the connection handed over by the caller,
// the class error, the load steps (same key, empty key, no row), the insert-or-update under a
// new key, the search through a lookup window and related objects loaded on first read.
class BusinessObject {
public:
    virtual ~BusinessObject() = default;
    BusinessObject(const BusinessObject&) = delete;
    BusinessObject& operator=(const BusinessObject&) = delete;

    // The open connection the object's statements run on. The object never opens, closes or
    // owns it.
    void setActiveConnection(db::Connection* connection) { connection_ = connection; }

    // The record as its window read it: the save then writes only the fields its user changed,
    // and refuses one changed meanwhile as well (db::HeldRecord). What the save wrote, for the
    // held record once the caller's save commits.
    void setHeld(const db::HeldRecord* held) { heldRecord_ = held; }
    const QVariantMap& savedFields() const { return savedFields_; }

protected:
    explicit BusinessObject(QString className) : className_(std::move(className)) {}

    // The connection set by the caller; a failure when none was set.
    db::Connection& activeConnection() const;
    // The signed-on user's connection, which some loads use whatever ActiveConnection holds.
    static db::Connection& signedOnConnection();

    // "clsUnitOfMeasure:Update Method".
    QString source(const QString& member, MemberKind kind = MemberKind::Method) const;
    // Raises error 9999 with the member's source; the cause is logged, not shown.
    [[noreturn]] void raiseClassError(const QString& member, MemberKind kind,
                                      const std::exception& cause) const;

    // Runs body; a failure inside it reaches the caller as the class error of member (a
    // refusal passes unchanged).
    template <class Body>
    auto guarded(const QString& member, Body&& body,
                 MemberKind kind = MemberKind::Method) const -> decltype(body()) {
        try {
            return body();
        } catch (const std::exception& e) {
            if (passesUnchanged(e))
                throw;
            raiseClassError(member, kind, e);
        }
    }

    // The frame's load steps. sameKey and emptyKey describe the key asked for; fetch reads the
    // row(s). Another key drops the related objects; an empty key or no row resets the object;
    // a row is copied by fill() (the first row when several come back).
    bool loadRecord(bool sameKey, bool emptyKey, const std::function<db::Recordset()>& fetch,
                    LoadRules rules = {});

    // Back to the initial state: every member, and no related objects.
    virtual void reset() = 0;
    // Copies the current row of rs into the members.
    virtual void fill(const db::Recordset& rs) = 0;
    // Drops the related objects so that each loads again on its next read.
    virtual void releaseRelated() {}

    // The related object on its first read: made with this object's connection and loaded by
    // load. With errorMember set, a failure of that load becomes this class's error of the
    // member's Property Get; otherwise it passes unchanged.
    template <class T, class Load>
    std::shared_ptr<T> relatedObject(Related<T>& related, Load&& load,
                                     const QString& errorMember = QString()) {
        if (errorMember.isEmpty())
            return related.get(connection_, load);
        return guarded(errorMember, [&] { return related.get(connection_, load); },
                       MemberKind::PropertyGet);
    }

    // The frame's search: the code chosen through a lookup (empty when nothing was chosen) is
    // loaded with load; nothing chosen leaves the object untouched and gives false.
    static bool loadChosen(const QString& chosenCode, const std::function<bool(const QString&)>& load);

    const db::HeldRecord* heldRecord() const { return heldRecord_; }
    void setSavedFields(QVariantMap fields) { savedFields_ = std::move(fields); }

private:
    QString className_;
    db::Connection* connection_ = nullptr;
    const db::HeldRecord* heldRecord_ = nullptr;
    QVariantMap savedFields_;
};

// Saves one row as one unit of work on connection: of a row a window read (held), only the
// columns its user changed are updated (db::HeldRecord); a record a window adds (held, holding
// nothing) is inserted, refused (db::RecordAdded) when a row has its key; without a window, a
// row that has key is updated. A new row takes the new key (newKey, inside the same
// transaction, so that two workstations never take the same one; no newKey keeps key).
// Returns the key the row has afterwards.
QVariant saveRow(db::Connection& connection, const QString& table, const QString& keyColumn,
                 const QVariant& key, const ColumnValues& updateValues,
                 const ColumnValues& insertValues, const std::function<QVariant()>& newKey,
                 const db::HeldRecord* held = nullptr);

// The columns and their values, by name.
QVariantMap fieldMap(const ColumnValues& values);

// value rounded to decimals places, halves away from zero (as a fixed number format shows it).
double roundTo(double value, int decimals);

// A whole number read from a code text ("012" is 12); a failure for a text that is not one.
qint64 codeNumber(const QString& code);

}  // namespace business

// Declares a read/write property over a member of the object's record (fields_): Name() and
// setName().
#define BUSINESS_PROPERTY(Type, Name)                                 \
    Type Name() const { return this->fields_.Name; }                  \
    void set##Name(const Type& value) { this->fields_.Name = value; }
