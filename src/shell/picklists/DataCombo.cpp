/*
 * An editable QComboBox that fills itself from one column of a recordset. Each item shows an
 * entry's name and keeps the full entry as item data under kEntryRole. setRowSource and
 * setListField each rebuild the list through rebind, keeping the typed text. text, setText and
 * entry read and choose entries by full entry or by shown name. An optional validation runs when
 * the focus leaves for another control, guarded against re-entry, and a refusal sends the focus
 * back through ReturnToRefusedBox.
 */
#include "shell/picklists/DataCombo.h"

#include "database/procedures/PickListEntry.h"
#include "shell/entry/ValidateOnLeave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace shell {

namespace {
constexpr int kEntryRole = Qt::UserRole + 1;
}

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::currentTextChanged, this, &DataCombo::changed);
}

void DataCombo::setRowSource(const db::Recordset& rows) {
    rowSource_ = rows;
    rebind();
}

void DataCombo::setListField(const QString& field) {
    listField_ = field;
    rebind();
}

void DataCombo::rebind() {
    // Binding needs both a list field and a row source that has it; either one set alone leaves
    // the list empty.
    bound_ = !listField_.isEmpty() && rowSource_.hasField(listField_);
    // Signals are blocked so that clearing and refilling do not emit changed.
    const QSignalBlocker blocker(this);
    const QString typed = currentText();
    clear();
    if (bound_) {
        const int column = rowSource_.fieldIndex(listField_);
        for (int row = 0; row < rowSource_.recordCount(); ++row) {
            const QString text = rowSource_.valueAt(row, column).toString();
            addItem(database::pickListName(text));
            setItemData(count() - 1, text, kEntryRole);
        }
    }
    // Binding keeps the box's text, as the bound list did.
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(typed);
}

QString DataCombo::entry(int row) const {
    if (row < 0 || row >= count())
        return QString();
    // Entries added by hand (not bound) are their own text.
    const QVariant bound = itemData(row, kEntryRole);
    return bound.isValid() ? bound.toString() : itemText(row);
}

QString DataCombo::text() const {
    const int row = currentIndex();
    // An editable box counts the row as chosen only while its text still equals the row's shown
    // text; typing over it gives the typed text instead.
    if (row >= 0 && (!isEditable() || currentText() == itemText(row)))
        return entry(row);
    return isEditable() ? currentText() : QString();
}

void DataCombo::setText(const QString& text) {
    // Full entries are matched before shown names, so a full entry picks its own row even when
    // another row shows the same name.
    int row = -1;
    for (int i = 0; i < count() && row < 0; ++i)
        if (entry(i) == text)
            row = i;
    for (int i = 0; i < count() && row < 0; ++i)
        if (itemText(i) == text)
            row = i;
    // With no match, a non-editable box keeps its current choice.
    if (row >= 0) {
        setCurrentIndex(row);
        if (isEditable() && currentText() != itemText(row))
            setEditText(itemText(row));
    } else if (isEditable()) {
        setCurrentIndex(-1);
        setEditText(text);
    }
    // The cursor goes to the start so that a long text shows its beginning.
    if (isEditable() && lineEdit())
        lineEdit()->setCursorPosition(0);
}

bool DataCombo::validate() {
    if (!validation_ || validating_)
        return true;
    validating_ = true;
    const bool ok = validation_();
    validating_ = false;
    return ok;
}

void DataCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Only a move to another control leaves the list; its own popup or a message box does not.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || validating_)
        return;
    // Nor does a move to a Cancel button.
    if (const QWidget* next = QApplication::focusWidget(); next && SkipsValidation(*next))
        return;
    if (!validate())
        ReturnToRefusedBox(*this);
}

}  // namespace shell
