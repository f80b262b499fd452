#pragma once

#include <QString>

class QWidget;

namespace db {
struct ConnectionSettings;
}

namespace report {
class Document;
}

namespace shell {

// Prints a laid-out report on the workstation's printer, after the printer dialog when prompt
// is set (its page range is honoured; it has no file box). Returns false when the user cancels
// the dialog; throws inv::Error when there is no printer or printing fails. Printed to the file
// of Printer Setup (setPrintOutputFile), the report is written as every report file is
// (report::OutputFile): that file is refused before the printer dialog opens when it is anything
// but a plain file or a new name, and written through the folder it was checked in, whatever
// stands at its name after the dialog. No dialog is given its name.
bool PrintDocument(const report::Document& document, bool prompt, QWidget* parent = nullptr);

// The workstation's database, whose files no report file is written over (report::OutputFile).
const db::ConnectionSettings* workstationDatabase();

// The printer chosen in Printer Setup: reports print there (empty: the system's default).
void setProgramPrinter(const QString& printerName);
QString programPrinter();

// Print jobs go to this PDF file instead of the printer when it is set (tests, printing to
// file); empty for the printer.
void setPrintOutputFile(const QString& pdfPath);

}  // namespace shell
