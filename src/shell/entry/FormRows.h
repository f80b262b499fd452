#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <span>

class QCheckBox;
class QDateTimeEdit;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace shell {

// Building blocks of entry forms: boxes named as their members (so that tests find them) and
// captioned rows.

// A text box (maxLength 0: the box's own limit); a read-only one takes no focus.
QLineEdit* newBox(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false);

QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption);

// A date and time box ("MM/dd/yyyy hh:mm:ss AP") with its calendar.
QDateTimeEdit* newDateTimeBox(QWidget* parent, const char* name);

// A button that Enter in a box does not press.
QPushButton* newButton(QWidget* parent, const QString& caption, const char* name);
// The narrow "..." button beside a box that opens a list to pick from.
QPushButton* newLookupButton(QWidget* parent, const char* name);

// A window's row of option buttons (cmdOption_0, _1, ...), one per caption, right-aligned.
QHBoxLayout* newOptionRow(QWidget* parent, std::span<QPushButton*> buttons,
                          std::initializer_list<const char*> captions);

// Reads the server date again; the box shows it and takes no later day.
void showServerDate(QDateTimeEdit& box);

// A caption (named "lbl_" and the first control's name) and its controls on one grid row.
void addRow(QGridLayout* grid, int row, int column, const QString& label,
            std::initializer_list<QWidget*> controls);

// "Active" and "Inactive" (optStatus_0 and _1) spread over one row; "Active" chosen.
QWidget* newStatusRow(QWidget* parent, std::array<QRadioButton*, 2>& optStatus);

}  // namespace shell
