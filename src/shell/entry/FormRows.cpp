/*
 * Builds the controls of entry forms: each helper creates a Qt widget under the given parent, sets
 * its object name from the name passed in and the settings its kind needs, and returns it for the
 * caller to place. addRow, newOptionRow and newStatusRow arrange such controls in layouts, and
 * showServerDate refreshes the shared server date before it sets a box from it.
 */
#include "shell/entry/FormRows.h"

#include "platform/ui/DateBox.h"
#include "platform/ui/Twips.h"
#include "shell/DataHelpers.h"
#include "shell/SharedState.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace shell {

// A maxLength of 0 or less keeps the QLineEdit's default limit; NoFocus keeps a read-only box from
// taking focus by Tab or click.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength, bool readOnly) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    if (readOnly)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QDateTimeEdit* newDateTimeBox(QWidget* parent, const char* name) {
    auto* box = new ui::DateTimeBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    box->setCalendarPopup(true);
    return box;
}

QPushButton* newButton(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QPushButton* newLookupButton(QWidget* parent, const char* name) {
    QPushButton* button = newButton(parent, QStringLiteral("..."), name);
    button->setFixedWidth(ui::twipsToPixels(375));
    return button;
}

// buttons needs one slot per caption, and slot i gets the button for caption i.
QHBoxLayout* newOptionRow(QWidget* parent, std::span<QPushButton*> buttons,
                          std::initializer_list<const char*> captions) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    int index = 0;
    for (const char* caption : captions) {
        const QByteArray name = "cmdOption_" + QByteArray::number(index);
        buttons[index] = newButton(parent, QString::fromLatin1(caption), name.constData());
        row->addWidget(buttons[index]);
        ++index;
    }
    return row;
}

void showServerDate(QDateTimeEdit& box) {
    GetServerDate();
    // The maximum is set before the value so that an older, earlier maximum cannot clamp the new
    // date; 23:59:59 still allows any time later on the server's day.
    box.setMaximumDateTime(QDateTime(gServerDate.date(), QTime(23, 59, 59)));
    box.setDateTime(gServerDate);
}

void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls) {
    auto* caption = new QLabel(label);
    // controls must not be empty, because the caption's name comes from the first control: a box
    // named txtCode gives lbl_txtCode.
    caption->setObjectName(QStringLiteral("lbl_") + (*controls.begin())->objectName());
    grid->addWidget(caption, row, column);
    auto* line = new QHBoxLayout;
    for (QWidget* control : controls)
        line->addWidget(control, control->inherits("QPushButton") ? 0 : 1);
    grid->addLayout(line, row, column + 1);
}

QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"Active", "Inactive"};
    for (int i = 0; i < 2; ++i) {
        optStatus[i] = new QRadioButton(QString::fromLatin1(captions[i]), row);
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        line->addWidget(optStatus[i]);
    }
    // Both radio buttons share the row as their parent, so Qt's auto-exclusivity unchecks one when
    // the other is checked.
    optStatus[0]->setChecked(true);
    return row;
}

}  // namespace shell
