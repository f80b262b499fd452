#pragma once

// Reading and moving in the list of a document register (shell::DocumentRegister) as a test
// does. Header-only: a test program that includes it links inv_shell.

#include "shell/register/DocumentRegister.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QToolButton>

namespace test_support::registers {

// The shown text of a cell of the list.
inline QString cell(const shell::DocumentRegister& w, int row, int column) {
    return w.grid()->model()->index(row, column).data().toString();
}
inline int rows(const shell::DocumentRegister& w) { return w.grid()->model()->rowCount(); }
// Makes a row current, as a click on its cell of that column does.
inline void selectRow(shell::DocumentRegister& w, int row, int column = 1) {
    w.grid()->setCurrentIndex(w.grid()->model()->index(row, column));
}
inline QToolButton* option(shell::DocumentRegister& w, int index) { return w.cmdOptions[index]; }

}  // namespace test_support::registers
