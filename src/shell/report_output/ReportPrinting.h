#pragma once

#include <QString>

class QWidget;

namespace report {
class Document;
}

namespace shell {

// Prints a laid-out report on the workstation's printer, after the printer dialog when prompt
// is set (its page range is honoured). Returns false when the user cancels the dialog; throws
// inv::Error when there is no printer or printing fails. Printed to a file, the report is
// written as every report file is (refuseDatabaseAsOutput, report::OutputFile).
bool PrintDocument(const report::Document& document, bool prompt, QWidget* parent = nullptr);

// Refuses (inv::Error) a report file at path that would destroy a database: one of the files of
// the workstation's, a link to one, or any SQLite database.
void refuseDatabaseAsOutput(const QString& path);

// The printer chosen in Printer Setup: reports print there (empty: the system's default).
void setProgramPrinter(const QString& printerName);
QString programPrinter();

// Print jobs go to this PDF file instead of the printer when it is set (tests, printing to
// file); empty for the printer.
void setPrintOutputFile(const QString& pdfPath);

}  // namespace shell
