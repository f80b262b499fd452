/*
 * A Report holds a loaded definition and one ReportPart per section, the main report and then each
 * subreport. Each part keeps its section's parameter values and whether each one was set. run,
 * runFirstPage and complete all build Documents through reading(), which records in readToEnd_
 * whether the last read took in every row.
 */
#include "platform/report/Report.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/ValueFormat.h"

namespace report {

ReportPart::ReportPart(const Section& section, QString reportName)
    : section_(&section), reportName_(std::move(reportName)),
      values_(section.parameters.size()), set_(section.parameters.size(), false) {}

// Indices count from 0 but the message counts from 1. value() and isSet() call this only for its
// range check.
const ParameterField& ReportPart::parameterField(int index) const {
    if (index < 0 || index >= parameterCount())
        throw inv::Error(-1, QStringLiteral("Report"),
                         QStringLiteral("The report %1 has no parameter field number %2.")
                             .arg(reportName_)
                             .arg(index + 1));
    return section_->parameters[size_t(index)];
}

void ReportPart::setValue(int index, const QVariant& value) {
    const ParameterField& field = parameterField(index);
    values_[size_t(index)] = parameterValue(value, field, reportName_);
    set_[size_t(index)] = true;
}

void ReportPart::setValues(const QVariantList& values) {
    // Values beyond the parameter count are ignored. With fewer values, the remaining parameters
    // keep their values and set flags.
    const int count = std::min(parameterCount(), int(values.size()));
    for (int i = 0; i < count; ++i)
        setValue(i, values[i]);
}

QVariant ReportPart::value(int index) const {
    parameterField(index);
    return values_[size_t(index)];
}

bool ReportPart::isSet(int index) const {
    parameterField(index);
    return set_[size_t(index)];
}

std::shared_ptr<Report> Report::open(const QString& path) {
    return std::make_shared<Report>(loadDefinition(path));
}

Report::Report(std::shared_ptr<const ReportDefinition> definition)
    : definition_(std::move(definition)), main_(definition_->main, definition_->fileName) {
    for (const Section& section : definition_->subreports)
        subreports_.emplace_back(section, definition_->fileName + ':' + section.name);
}

void Report::setTexts(const QString& company, const QString& address) {
    company_ = company;
    address_ = address;
}

ReportPart& Report::subreport(const QString& name) {
    // Matching ignores case, and the first part that matches is returned.
    for (ReportPart& part : subreports_)
        if (part.section().name.compare(name, Qt::CaseInsensitive) == 0)
            return part;
    throw inv::Error(-1, QStringLiteral("Report"),
                     QStringLiteral("The report %1 has no subreport named %2.")
                         .arg(definition_->fileName, name));
}

const ReportPart* Report::findSubreport(const QString& name) const {
    for (const ReportPart& part : subreports_)
        if (part.section().name.compare(name, Qt::CaseInsensitive) == 0)
            return &part;
    return nullptr;
}

std::shared_ptr<Document> Report::reading(const std::function<std::shared_ptr<Document>()>& read) const {
    // readToEnd_ is cleared before the read, so a read that throws leaves it false.
    readToEnd_ = false;
    std::shared_ptr<Document> document = read();
    readToEnd_ = document->isComplete();
    return document;
}

std::shared_ptr<Document> Report::run() const {
    return reading([this] { return std::make_shared<Document>(*this); });
}

std::shared_ptr<Document> Report::runFirstPage() const {
    return reading([this] { return std::make_shared<Document>(*this, Document::Extent::FirstPage); });
}

std::shared_ptr<Document> Report::complete(const std::shared_ptr<Document>& firstPage) const {
    // A complete document is returned itself, and nothing is read again.
    if (firstPage->isComplete())
        return firstPage;
    return reading([&] { return readOn(*firstPage); });
}

std::shared_ptr<Document> Report::readOn(Document& firstPage) const {
    // Without an open read to continue from, the whole report is read again from the start, unless
    // the connection has lost the private copies of the rows it was filled with.
    if (!firstPage.readingOpen()) {
        // The rows the report was filled with went with the lost session: the shared table holds none.
        if (connection_ && connection_->privateCopiesLost())
            throw inv::Error(-1, QStringLiteral("Report"),
                             QStringLiteral("The report %1 cannot be read again here: the rows it was made from were "
                                            "lost with the connection. Close it and run it again from its window.")
                                 .arg(definition_->fileName));
        return std::make_shared<Document>(*this);
    }
    return std::make_shared<Document>(*this, firstPage);
}

}  // namespace report
