#pragma once

class QFileDialog;

namespace ui {

// Makes a file dialog tell the files it lists by their names alone. Qt's own reads the start of
// each file it lists whose name does not tell its type (a database's files among them); a
// file of a database open in this process, opened and closed so, loses every lock the process's
// connections hold on it (POSIX), and another process would then take the database for unused and
// delete its log under them.
void listFilesByName(QFileDialog& dialog);

}  // namespace ui
