#pragma once

#include "platform/db/Recordset.h"

#include <QComboBox>
#include <functional>

namespace shell {

// The data-bound drop-down list of the entry windows: a row source (a recordset), the list
// field it shows, the current text and a free text tag. Code-list entries (name, blanks, key)
// show only their name; text() still gives the whole entry, so the key stays readable as its
// last ten characters. Editable by default (a name may be typed).
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Binding: the list shows the list field of every row of the row source.
    void setRowSource(const db::Recordset& rows);
    const db::Recordset& rowSource() const { return rowSource_; }
    void setListField(const QString& field);
    QString listField() const { return listField_; }
    bool isBound() const { return bound_; }

    // The current text: the chosen entry in full, or what was typed.
    QString text() const;
    // Chooses the entry with that text (whole entry or shown name), else puts it in the box.
    void setText(const QString& text);
    // The entry of a row as bound (its list field), or "" when unbound.
    QString entry(int row) const;

    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Checked when the focus leaves the list for another control of the window; false keeps
    // the focus in the list.
    void setValidation(std::function<bool()> validation) { validation_ = std::move(validation); }
    // Runs the check now, as leaving the list does (windows and tests).
    bool validate();

signals:
    // The text changed, by a choice, by typing or by setText.
    void changed();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rebind();

    db::Recordset rowSource_;
    QString listField_;
    bool bound_ = false;
    QString tag_;
    std::function<bool()> validation_;
    bool validating_ = false;
};

}  // namespace shell
