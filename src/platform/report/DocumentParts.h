#pragma once

// Inner pieces of report::Document, shared by its layout and its spreadsheet export.

#include "platform/report/Document.h"

namespace report {

struct Document::Dataset {
    const Section* section = nullptr;
    QString name;  // for messages: the file name, or file:subreport
    std::vector<QVariant> parameterValues;  // the section's own fields
    db::Recordset rows;
    std::vector<int> columnFields;  // recordset column of each report column
    std::vector<int> groupFields;
    std::vector<double> columnX;  // points
    std::vector<double> columnWidth;
    double tableLeft = 0;
    double tableRight = 0;
    int firstRow() const { return rows.recordCount() > 0 ? 0 : -1; }
};

// The report flattened into a sequence of bands, one per printed line or block, in printing
// order. Pages are ranges of this sequence.
struct Document::Band {
    enum Kind : quint8 { Line, Captions, GroupHeader, Detail, GroupFooter, Totals, Gap };
    Kind kind = Line;
    quint8 dataset = 0;  // 0 the main report, then the subreports in the file's order
    quint16 level = 0;   // group level
    int row = -1;        // the row the band prints or takes its fields from
    int aux = -1;        // Line: index into lines_; GroupFooter, Totals: index into aggregates_
};

struct Document::Aggregate {
    int count = 0;
    std::vector<double> sums;  // in the order of the summary's sums
};

struct Document::Layout {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double bodyTop = 0;
    double bodyBottom = 0;
};

}  // namespace report
