#include "shell/report_output/ReportPrinting.h"

#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"

#include <QPrintDialog>
#include <QPrinter>
#include <optional>

namespace shell {

namespace {
QString& printOutputFile() {
    static QString file;
    return file;
}

QString& chosenPrinter() {
    static QString name;
    return name;
}
}  // namespace

void setPrintOutputFile(const QString& pdfPath) { printOutputFile() = pdfPath; }

const db::ConnectionSettings* workstationDatabase() { return &session::SQLConnection().settings(); }

void setProgramPrinter(const QString& printerName) { chosenPrinter() = printerName; }
QString programPrinter() { return chosenPrinter(); }

bool PrintDocument(const report::Document& document, bool prompt, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(document.title());
    if (!programPrinter().isEmpty())
        printer.setPrinterName(programPrinter());
    // The print file of Printer Setup is checked, its folder opened, before the dialog; no dialog
    // is given its name, which Qt's would open itself (waiting on a named pipe, making a file
    // where a link leads).
    std::optional<report::OutputFile> output;
    if (!printOutputFile().isEmpty())
        output.emplace(printOutputFile(), report::OutputKind::PrintFile, workstationDatabase());
    int first = 0;
    int last = -1;
    if (prompt) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        // No file box: a name typed there would be opened by the dialog, not the program.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        ui::showModal(&dialog);
        if (dialog.result() != QDialog::Accepted)
            return false;
        if (printer.printRange() == QPrinter::PageRange) {
            first = printer.fromPage() - 1;
            last = printer.toPage() - 1;
        }
    }
    // A PDF file is written whole beside its place and put there, in the folder it was checked in.
    if (output) {
        document.writePdf(*output, printer.pageLayout(), first, last);
        return true;
    }
    // Without a printer Qt falls back to writing a PDF, which needs a file name.
    const bool toPrinter = printer.outputFormat() == QPrinter::NativeFormat && printer.isValid() &&
                           !printer.printerName().isEmpty() && printer.outputFileName().isEmpty();
    if (!toPrinter)
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("No printer is available to print %1.").arg(document.title()));
    document.render(printer, first, last);
    return true;
}

}  // namespace shell
