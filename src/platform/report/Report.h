#pragma once

#include "platform/report/ReportDefinition.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace report {

class Document;

// The parameter values of the main report or of one subreport.
class ReportPart {
public:
    ReportPart(const Section& section, QString reportName);

    const Section& section() const { return *section_; }
    int parameterCount() const { return int(section_->parameters.size()); }
    // index from 0, in the report's order
    const ParameterField& parameterField(int index) const;
    // Converts the value to the field's type (throws inv::Error when it does not fit).
    void setValue(int index, const QVariant& value);
    // Sets the fields in order from the list: later fields keep no value, extra values are
    // ignored.
    void setValues(const QVariantList& values);
    QVariant value(int index) const;
    bool isSet(int index) const;

private:
    const Section* section_;
    QString reportName_;
    std::vector<QVariant> values_;
    std::vector<bool> set_;
};

// An opened report file: its definition, the two report texts, the database it reads and the
// values of its parameter fields. run() reads the data and lays out the pages.
class Report {
public:
    // Reads the report file; throws inv::Error when it is missing or not a valid definition.
    static std::shared_ptr<Report> open(const QString& path);
    explicit Report(std::shared_ptr<const ReportDefinition> definition);

    const ReportDefinition& definition() const { return *definition_; }
    std::shared_ptr<const ReportDefinition> sharedDefinition() const { return definition_; }
    QString fileName() const { return definition_->fileName; }

    // The two report texts: the company's name and its address line.
    void setTexts(const QString& company, const QString& address);
    const QString& company() const { return company_; }
    const QString& address() const { return address_; }

    // The connection the report reads through; it must outlive every run. It is not the one the
    // workstation posts on (shell::OpenReport gives each report one of its own): a first page
    // holds it until complete() has read on.
    void setConnection(db::Connection* connection) { connection_ = connection; }
    db::Connection* connection() const { return connection_; }
    // Whether the report's last reading has read its data to its end (run(), a first page that
    // is the whole report, or complete()): then it needs its connection no more, unless it is run
    // again. False before the first reading, and after one that failed (it may run again).
    bool readToEnd() const { return readToEnd_; }

    // The most rows the query of the report or of a subreport may give: far more than any real
    // report prints (the master list of a large hospital gives about 50,000), few enough that a
    // query without end stops with a message before the workstation's memory runs out.
    static constexpr int kRowLimit = 1'000'000;
    int rowLimit() const { return rowLimit_; }
    void setRowLimit(int rows) { rowLimit_ = rows; }
    // The most characters of text (bytes of binary values) the data of the report or of a
    // subreport may hold: 512 MB of text, many times what the longest real report reads, so that
    // a value or a report beyond what a workstation can lay out stops with a message.
    static constexpr qint64 kTextLimit = 256'000'000;
    qint64 textLimit() const { return textLimit_; }
    void setTextLimit(qint64 characters) { textLimit_ = characters; }

    ReportPart& parameters() { return main_; }
    const ReportPart& parameters() const { return main_; }
    // A named subreport (the name compares without regard to case); throws when there is none.
    ReportPart& subreport(const QString& name);
    const ReportPart* findSubreport(const QString& name) const;

    // Reads the data with the current values and lays out the pages. The document keeps its
    // own copy of everything: later changes to the report do not touch it. A statement of the
    // report file's own that the database refuses as written fails with the kind Statement.
    std::shared_ptr<Document> run() const;
    // The same as far as the first page, which shows after reading that page's rows rather than
    // every row of a long report; the document tells whether it is the whole report.
    std::shared_ptr<Document> runFirstPage() const;
    // The whole report that firstPage begins (firstPage itself when it is complete): its reading
    // goes on where the first page stopped, and the pages keep the same print time. Until then
    // the connection holds that reading and runs nothing else: complete at once. When going on
    // failed, the whole report is read again.
    std::shared_ptr<Document> complete(const std::shared_ptr<Document>& firstPage) const;

private:
    // A reading of the report, readToEnd() set by what it read.
    std::shared_ptr<Document> reading(const std::function<std::shared_ptr<Document>()>& read) const;
    // The rest of the first page's reading, or the whole report read again.
    std::shared_ptr<Document> readOn(Document& firstPage) const;

    std::shared_ptr<const ReportDefinition> definition_;
    QString company_;
    QString address_;
    db::Connection* connection_ = nullptr;
    mutable bool readToEnd_ = false;
    int rowLimit_ = kRowLimit;
    qint64 textLimit_ = kTextLimit;
    ReportPart main_;
    std::vector<ReportPart> subreports_;
};

}  // namespace report
