#pragma once

#include <QString>

namespace requisitions {

// The requisition form: RIV_Short.rpt for the short form, else RIV.rpt.
QString requisitionReportFile(bool shortForm);

// Prints the requisition: its form with the hospital's name and address, the record number and
// the default validating officer, in the modal viewer "Request Invoice Voucher". Returns when the
// viewer is closed.
void printRequisition(qint64 recordNumber, bool shortForm);

}  // namespace requisitions
