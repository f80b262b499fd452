/*
 * Checks the report definition layer, almost entirely without a database. formatNumber and
 * spreadsheetFormat turn values and patterns into printed or spreadsheet formats, parameterValue
 * converts a given value to a parameter field's type, and compileQuery turns parameter fields into
 * bound placeholders. parseDefinition and loadDefinition read a report's JSON and refuse bad keys,
 * queries that do more than read or hold more than one statement, and subreport files outside the
 * report's folder or in a circle. Each refusal is expected as an inv::Error whose description
 * names the file and the fault. The last test runs a shipped report that has parameters only.
 */
#include "platform/core/Error.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"
#include "platform/report/ValueFormat.h"
#include "report/ReportFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(ReportFormat, NumberPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "##,###,##0.00", "1,234,567.89"},
        {0, "##,###,##0.00", "0.00"},
        {-0.004, "#,##0.00", "0.00"},
        {-1500, "#,##0", "-1,500"},
        {12.5, "0.0000", "12.5000"},
        {2.5, "#,##0.00##", "2.50"},
        {2.125, "#,##0.00##", "2.125"},
        {5, "P #,##0.00", "P 5.00"},
        {999.999, "0.00", "1000.00"},
        {1234.5, "", "1,234.50"},         // the default pattern
        {-7, "(none)", "(none)"},         // no digits: the pattern itself
        {1234.5, "#,##0.00 kg", "1,234.50 kg"},
        {1234567.891, "##,###,##0.00", "1,234,567.89"},  // a pattern met again after others
    };
    // The repeated "##,###,##0.00" case expects the same text as its first use, so a result must
    // not depend on the patterns formatted before it.
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// A number accepts thousands commas ("1,234.5" gives 1234.5), and a blank text becomes a null
// value. Dates are read as MM/dd/yyyy, so "31/12/2024" is refused. A date time at midnight becomes
// a plain QDate, while one with a time keeps it. List elements are trimmed, and a single text
// becomes a one-element list.
TEST(ReportFormat, ParameterValuesTakeTheFieldsType) {
    // A marker, never a real expected value: a case holding it expects parameterValue to throw
    // instead of returning.
    const QVariant wrong = QStringLiteral("<error>");
    const struct {
        ValueType type;
        QVariant given;
        QVariant expected;
    } cases[] = {
        {ValueType::Number, QStringLiteral("1,234.5"), 1234.5},
        {ValueType::Number, 12, 12.0},
        {ValueType::Number, QStringLiteral(" "), QVariant()},
        {ValueType::Number, QStringLiteral("ABC"), wrong},
        {ValueType::Date, QStringLiteral("03/15/2024"), QDate(2024, 3, 15)},
        {ValueType::Date, QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QDate(2024, 3, 15)},
        {ValueType::Date, QDateTime(QDate(2024, 3, 15), QTime(8, 30)),
         QDateTime(QDate(2024, 3, 15), QTime(8, 30))},
        {ValueType::Date, QStringLiteral("31/12/2024"), wrong},
        {ValueType::Boolean, QStringLiteral("Yes"), true},
        {ValueType::Boolean, 0, false},
        {ValueType::Boolean, QStringLiteral("maybe"), wrong},
        {ValueType::Text, QDate(2024, 3, 15), QStringLiteral("03/15/2024")},
        {ValueType::Text, QStringLiteral("0012"), QStringLiteral("0012")},
        {ValueType::Text, QVariant(), QVariant()},
        {ValueType::List, QStringList{"19", " 20 "}, QStringList{"19", "20"}},
        {ValueType::List, QVariantList{"19", 101}, QStringList{"19", "101"}},
        {ValueType::List, QStringLiteral("19"), QStringList{"19"}},
    };
    for (const auto& c : cases) {
        // Only the type changes from case to case; every field is named {?Field}, so the error
        // text can be checked for that name.
        const ParameterField field{QStringLiteral("{?Field}"), c.type, QString()};
        // Comparing the expected value with the marker string is what separates the refused cases
        // from the accepted ones.
        if (c.expected == wrong) {
            try {
                // This call must throw; reaching ADD_FAILURE means a value that should be refused
                // was accepted.
                parameterValue(c.given, field, QStringLiteral("Test.rpt"));
                ADD_FAILURE() << "accepted " << c.given.toString().toStdString();
            } catch (const inv::Error& e) {
                // The message must name both the field and the report file, so a user can tell
                // which parameter of which report was wrong.
                EXPECT_TRUE(e.description().contains(QLatin1String("{?Field}")));
                EXPECT_TRUE(e.description().contains(QLatin1String("Test.rpt")));
            }
        } else {
            EXPECT_EQ(parameterValue(c.given, field, QStringLiteral("Test.rpt")), c.expected)
                << c.given.toString().toStdString();
        }
    }
}

// Only fields outside quoted text and comments become placeholders. {?A} in single quotes, {?B} in
// a double-quoted name, {?D} after -- and {?E} in a text with a doubled quote all stay as written.
// Here only {?C}, written twice, is replaced.
TEST(ReportFormat, QueryParametersBecomePlaceholders) {
    const CompiledQuery q = compileQuery(
        "SELECT '{?A}' AS x, \"{?B}\", {?C} -- {?D}\nFROM t WHERE a = {?C} AND b = 'it''s {?E}'");
    // names holds one entry per placeholder, in order, so a field used twice is bound twice.
    EXPECT_EQ(q.names, (QStringList{"{?C}", "{?C}"}));
    EXPECT_EQ(q.sql, "SELECT '{?A}' AS x, \"{?B}\", ? -- {?D}\nFROM t WHERE a = ? AND b = 'it''s {?E}'");

    // A list becomes one placeholder per element, or NULL when it is empty.
    for (const int length : {3, 0}) {
        // The second argument tells compileQuery how many elements a list field holds; nullopt
        // marks a field that is not a list.
        const CompiledQuery list = compileQuery("SELECT 1 FROM t WHERE a IN ({?L}) AND b = {?C}",
                                                [&](const QString& name) {
                                                    return name == "{?L}" ? std::optional<int>(length) : std::nullopt;
                                                });
        if (length == 3) {
            // With length 3, {?L} expands to three placeholders. Its names repeat, and elements
            // gives each one's index 0, 1 and 2, with -1 for the non-list {?C}.
            EXPECT_EQ(list.sql, "SELECT 1 FROM t WHERE a IN (?, ?, ?) AND b = ?");
            EXPECT_EQ(list.names, (QStringList{"{?L}", "{?L}", "{?L}", "{?C}"}));
            EXPECT_EQ(list.elements, (QList<int>{0, 1, 2, -1}));
        } else {
            // An empty list becomes IN (NULL), which matches no row, and binds no name at all.
            EXPECT_EQ(list.sql, "SELECT 1 FROM t WHERE a IN (NULL) AND b = ?");
            EXPECT_EQ(list.names, (QStringList{"{?C}"}));
        }
    }
}

// Qt-style date patterns are rewritten for spreadsheets: MM becomes mm and AP becomes AM/PM. An
// empty pattern takes a default that depends on the value's type.
TEST(ReportFormat, SpreadsheetDateFormats) {
    EXPECT_EQ(spreadsheetFormat(ValueType::Date, "MM/dd/yyyy hh:mm AP"), "mm/dd/yyyy hh:mm AM/PM");
    EXPECT_EQ(spreadsheetFormat(ValueType::Date, ""), "mm/dd/yyyy");
    EXPECT_EQ(spreadsheetFormat(ValueType::Number, ""), "#,##0.00");
}

// Every way a definition can be wrong comes back as one error that names the file and the place.
TEST(ReportDefinitionErrors, AreReadable) {
    // Each case is a broken definition plus a piece of text its error must contain. The cases
    // cover JSON syntax, unknown keys, enum values, parameter names without {?...}, bad types and
    // widths, undeclared fields and {@...} values, a query together with a procedure, and
    // subreport names differing only in case. The rest are queries that write or hold several
    // statements.
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"{ not json", "not a valid report definition"},
        {"[1, 2]", "an object"},
        {R"({"titel": "x"})", "titel: unknown key"},
        {R"({"paper": "B7"})", "\"B7\" is not one of"},
        {R"({"parameters": [{"name": "SupplierID"}]})", "{?Name}"},
        {R"({"parameters": [{"name": "{?A}", "type": "money"}]})", "parameters[0].type"},
        {R"({"parameters": [{"name": "{?A}", "lastDay": true}]})", "only a date can be the last day"},
        {R"({"query": "SELECT a FROM t", "columns": [{"field": "a", "type": "list"}]})", "columns[0].type"},
        {R"({"query": "SELECT 1 AS x WHERE 1 = {?Missing}"})", "{?Missing} is not a parameter field"},
        {R"({"query": "SELECT a FROM t", "columns": [{"field": "a"}], "totals": {"sums": ["a"]}})",
         "is not a number"},
        {R"({"query": "SELECT a FROM t", "columns": [{"field": "a", "width": "wide"}]})",
         "columns[0].width"},
        {R"({"columns": [{"field": "a"}]})", "need a query"},
        {R"({"pageFooter": ["Page {@Pgae}"]})", "{@Pgae} is not a known value"},
        {R"({"query": "SELECT 1 AS a", "procedure": {"name": "sp_X"}})", "either a query or a procedure"},
        {R"({"subreports": [{"name": "A"}, {"name": "a"}]})", "used twice"},
        {R"({"subreports": [{"name": "A", "section": "middle"}]})", "subreports[0].section"},
        // A report reads: what else its query might do is refused before it runs.
        {R"({"query": "DELETE FROM tbInvSupplier RETURNING SupplierID"})", "only reads"},
        {R"({"query": "-- the list\n/* all */ UPDATE t SET a = 1"})", "only reads"},
        {R"({"query": "COMMIT"})", "only reads"},
        // One statement: nothing but a comment after its semicolon.
        {R"({"query": "SELECT 1 AS X; COMMIT; DELETE FROM tbInvSupplier"})", "one statement"},
        {R"({"query": "/* all */ SELECT a FROM t;\nROLLBACK;\nUPDATE t SET a = 1"})", "one statement"},
        {R"({"query": "-- the list\nSELECT a FROM t WHERE b = 'x;'; END; DROP TABLE t"})", "one statement"},
        {R"({"query": "SELECT a FROM t; -- done\n; DROP TABLE t"})", "one statement"},
        {R"({"query": "SELECT a FROM t;;"})", "one statement"},
        // A $ that opens no dollar quote: in a name, before a digit, or a tag that is closed.
        {R"({"query": "SELECT 1 AS a$$; DELETE FROM t; $$"})", "one statement"},
        {R"({"query": "SELECT $1; DELETE FROM t; $1$"})", "one statement"},
        {R"({"query": "SELECT $a$x$a$ AS X; DELETE FROM t; --$a$"})", "one statement"},
        // A quote after a backslash in an escape string (E'...') closes nothing, and a comment
        // ends at a carriage return as at a line feed, as PostgreSQL reads them.
        {R"({"query": "SELECT E'\\'' AS X; DELETE FROM t; --'"})", "one statement"},
        {R"({"query": "SELECT e'a\\\\' AS X, e'\\'' AS Y; DELETE FROM t; --'"})", "one statement"},
        {R"({"query": "SELECT 1 AS X -- the list\r; DELETE FROM t"})", "one statement"},
        // A quote after a name ending in E (a typed text: time'...') opens a plain text.
        {R"({"query": "SELECT time'12:00\\' AS X; DELETE FROM t; --'"})", "one statement"},
    };
    // Every case must be refused, and its description must carry both "Broken.rpt" and the
    // expected phrase.
    for (const auto& c : cases) {
        try {
            parseDefinition(QByteArray(c.json), QStringLiteral("Broken.rpt"));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("Broken.rpt"))) << e.what();
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.mentions))) << e.what();
        }
    }
}

// Semicolons in quoted texts (dollar-quoted too), names and comments end nothing; one may end the
// statement.
TEST(ReportDefinitionErrors, SemicolonsThatEndNoStatementAreAccepted) {
    // Each of these must parse. Semicolons sit inside single-quoted texts with doubled quotes, a
    // quoted name, comments, dollar-quoted texts with and without tags, and E'...' texts whose
    // backslash escapes a quote. A query given as an array of lines may end with a lone ";".
    for (const char* json : {
             R"({"query": "SELECT a FROM t WHERE b = 'it''s; fine' AND c <> ';'"})",
             R"({"query": "SELECT a AS \"x;y\" FROM t -- ; is no end here\n"})",
             R"({"query": "SELECT a FROM t; -- the end\n/* ; */  "})",
             R"({"query": ["SELECT a", "FROM t", ";"]})",
             R"({"query": "SELECT $$a;b$$ AS X"})",
             R"({"query": "SELECT $t$it's; $$ fine$t$ AS X FROM t;"})",
             R"({"query": "SELECT $_1$; DROP TABLE t$_1$ AS X"})",
             R"({"query": "SELECT E'it\\'s; fine\\\\' AS X, 'a\\' AS Y FROM t"})",
             R"({"query": "SELECT Name AS X FROM t WHERE Name <> 'E' AND Code = e'x;y' -- e'\r\nORDER BY 1"})",
         })
        EXPECT_NO_THROW(parseDefinition(QByteArray(json), QStringLiteral("Fine.rpt"))) << json;
}

TEST(ReportDefinitionErrors, MissingFileAndUnknownSubreport) {
    try {
        // A missing file is refused on open, with its name and "was not found" in the message.
        Report::open(report_test::reportFile("NoSuch.rpt"));
        ADD_FAILURE();
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("NoSuch.rpt was not found")));
    }
    auto r = Report::open(report_test::reportFile("StockBySupplier.rpt"));
    EXPECT_THROW(r->subreport("Nothing"), inv::Error);
    // Both spellings return the same subreport object, so lookup by name ignores case.
    EXPECT_EQ(&r->subreport("supplierinfo"), &r->subreport("SupplierInfo"));
    // A report with a query needs a connection.
    try {
        // StockBySupplier.rpt has a query, so running it before any connection is set must throw.
        r->run();
        ADD_FAILURE();
    } catch (const inv::Error& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("no database connection")));
    }
}

// A subreport kept in a file of its own is that file's main part; the file must be there, in the
// report's folder, and have no subreports of its own.
TEST(ReportDefinitionErrors, SubreportFromAFileOfTheSameFolder) {
    QTemporaryDir folder;
    auto write = [&](const char* name, const char* json) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    // Every part of Part.rpt written here (parameter, query, header, column, totals) is checked
    // later on the loaded section.
    write("Part.rpt", R"({"parameters": [{"name": "{?Key}", "type": "number"}],
        "query": "SELECT 1 AS A WHERE 1 = {?Key}", "reportHeader": ["PART"],
        "columns": [{"field": "A", "type": "number"}], "totals": {"text": "{@Count}", "sums": ["A"]}})");
    write("Nested.rpt", R"({"subreports": [{"name": "P", "file": "Part.rpt"}]})");
    // Main.rpt takes the subreport from Part.rpt but sets its own name and section.
    write("Main.rpt", R"({"parameters": [{"name": "{?Key}", "type": "number"}],
        "subreports": [{"name": "Part.rpt", "section": "reportHeader", "file": "Part.rpt"}]})");

    // loadDefinition reads Main.rpt from disk and resolves the subreport file against Main.rpt's
    // folder.
    const auto main = loadDefinition(folder.filePath("Main.rpt"));
    const Section* part = main->subreport("Part.rpt");
    ASSERT_NE(part, nullptr);
    // The placement comes from Main's entry; columns, parameters, header and totals come from
    // Part.rpt.
    EXPECT_EQ(part->placement, Section::Placement::ReportHeader);
    EXPECT_EQ(part->columns.size(), 1u);
    EXPECT_EQ(part->parameterIndex("{?Key}"), 0);
    EXPECT_EQ(part->header.size(), 1u);
    EXPECT_TRUE(part->totals.present);

    // Refused entries: a file that is not there, a file with subreports of its own, and an entry
    // that names both a file and a query.
    const struct {
        const char* json;
        const char* mentions;
    } refused[] = {
        {R"({"subreports": [{"name": "P", "file": "Missing.rpt"}]})", "Missing.rpt was not found"},
        {R"({"subreports": [{"name": "P", "file": "Nested.rpt"}]})", "has subreports of its own"},
        {R"({"subreports": [{"name": "P", "file": "Part.rpt", "query": "SELECT 1"}]})", "query"},
    };
    for (const auto& c : refused) {
        try {
            parseDefinition(QByteArray(c.json), "Broken.rpt", folder.path());
            ADD_FAILURE() << c.mentions;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.mentions))) << e.what();
        }
    }
    // Without a folder argument, a file subreport has nowhere to be looked up, so it is refused.
    EXPECT_THROW(parseDefinition(R"({"subreports": [{"name": "P", "file": "Part.rpt"}]})", "NoFolder.rpt"),
                 inv::Error);
}

// A subreport file is one of the report's own folder: a name that leads out of it is refused
// before anything is opened, however it is written.
TEST(ReportDefinitionErrors, SubreportFilesOutsideTheFolderAreRefused) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("reports/inner"));
    const QString folder = root.filePath("reports");
    const QByteArray part = R"({"query": "SELECT 1 AS A", "columns": [{"field": "A", "type": "number"}]})";
    // One file sits above the report folder and one in a subfolder below it; both are valid
    // definitions, so only their location can cause a refusal.
    for (const QString& name : {root.filePath("Outside.rpt"), folder + "/inner/Inner.rpt"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(part);
    }
    // Link.rpt lies directly in the folder but leads to the file outside it.
    ASSERT_TRUE(QFile::link(root.filePath("Outside.rpt"), folder + "/Link.rpt"));
    // The names cover absolute paths, .. steps, a subfolder written with / or \, a link out of the
    // folder, and "." and "..". Each one is expected to be refused with the name as given.
    for (const QString& name : {QStringLiteral("/etc/passwd"), QStringLiteral("../../../../etc/passwd"),
                                QStringLiteral("../Outside.rpt"), root.filePath("Outside.rpt"),
                                QStringLiteral("inner/Inner.rpt"), QStringLiteral("inner\\Inner.rpt"),
                                QStringLiteral("Link.rpt"), QStringLiteral(".."), QStringLiteral(".")}) {
        // Building the definition with QJsonObject escapes each name, so a backslash reaches the
        // parser unchanged.
        const QJsonObject json{{"subreports", QJsonArray{QJsonObject{{"name", "P"}, {"file", name}}}}};
        try {
            parseDefinition(QJsonDocument(json).toJson(), "Main.rpt", folder);
            ADD_FAILURE() << "read " << name.toStdString();
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(name + " is not a report file of the report's folder"))
                << e.what();
        }
    }
}

// A subreport file's name is looked up once, and the file found is the one checked and read: a
// link that leads into the folder, or nowhere, and is turned out of it after the report names it
// and before the file is found, leaves the file outside unread.
TEST(ReportDefinitionErrors, ASubreportLinkTurnedOutOfTheFolderIsNotRead) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("reports"));
    const QString folder = root.filePath("reports");
    const QString outside = root.filePath("Outside.rpt");
    for (const QString& name : {folder + "/Inside.rpt", outside}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"query": "SELECT 1 AS A", "columns": [{"field": "A", "type": "number"}]})");
    }
    const QString link = folder + "/Part.rpt";
    // Clearing the hook in a destructor keeps it from reaching later tests, even when an assertion
    // leaves the loop early.
    struct Unhook {
        ~Unhook() { setBeforeFindingReportFile({}); }
    } unhook;
    // In the first pass the link leads into the folder, in the second to a file that does not
    // exist. In both, the hook points it outside just before the lookup.
    for (const QString& before : {folder + "/Inside.rpt", folder + "/Nothing.rpt"}) {
        SCOPED_TRACE(before.toStdString());
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(before, link));
        // The hook receives each path about to be found. It acts only for the link, and relinks
        // only if the removal worked.
        setBeforeFindingReportFile([&](const QString& path) {
            if (path == link && QFile::remove(link))
                QFile::link(outside, link);
        });
        try {
            parseDefinition(R"({"subreports": [{"name": "P", "file": "Part.rpt"}]})", "Main.rpt", folder);
            ADD_FAILURE() << "read " << outside.toStdString();
        } catch (const inv::Error& e) {
            // The refusal shows that the file checked is the one found after the switch, so the
            // outside file is never read.
            EXPECT_TRUE(e.description().contains("Part.rpt is not a report file of the report's folder")) << e.what();
        }
    }
}

// Subreport files that name each other in a circle are refused with the files named, instead of
// being read again and again until the stack is gone.
TEST(ReportDefinitionErrors, SubreportsInACircleAreRefused) {
    QTemporaryDir folder;
    auto write = [&](const char* name, const char* json) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    // Self.rpt names itself; First.rpt and Second.rpt name each other.
    write("Self.rpt", R"({"subreports": [{"name": "Again", "file": "Self.rpt"}]})");
    write("First.rpt", R"({"subreports": [{"name": "Next", "file": "Second.rpt"}]})");
    write("Second.rpt", R"({"subreports": [{"name": "Back", "file": "First.rpt"}]})");
    const struct {
        const char* file;
        const char* circle;
    } cases[] = {
        {"Self.rpt", "Self.rpt -> Self.rpt"},
        {"First.rpt", "First.rpt -> Second.rpt -> First.rpt"},
        {"Second.rpt", "Second.rpt -> First.rpt -> Second.rpt"},
    };
    for (const auto& c : cases) {
        try {
            // Each message is expected to trace the circle from the opened file back to itself, as
            // in "First.rpt -> Second.rpt -> First.rpt".
            loadDefinition(folder.filePath(QString::fromLatin1(c.file)));
            ADD_FAILURE() << c.file;
        } catch (const inv::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.circle))) << e.what();
        }
    }
    // Text parsed under the name Self.rpt that names Self.rpt in its own folder forms a circle
    // through a single file read.
    EXPECT_THROW(parseDefinition(R"({"subreports": [{"name": "Again", "file": "Self.rpt"}]})", "Self.rpt",
                                 folder.path()),
                 inv::Error);
}

// The example of the format page and every shipped report file are valid definitions.
TEST(ReportDefinitionErrors, ShippedFilesAndTheFormatPageExampleAreValid) {
    // SHIPPED_REPORTS_DIR is a path set when the tests are built; FORMAT.md and the *.rpt files
    // are read from it.
    const QDir shipped(QStringLiteral(SHIPPED_REPORTS_DIR));
    QFile page(shipped.filePath("FORMAT.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    // 8 is the length of "```json\n". When the block is missing, indexOf gives -1 and start
    // becomes 7, so the ASSERT_GT below stops the test.
    const int start = text.indexOf("```json\n") + 8;
    const int end = text.indexOf("```", start);
    ASSERT_GT(start, 8);
    const auto example = parseDefinition(text.mid(start, end - start).toUtf8(), "Example.rpt");
    // The documented example is expected to show exactly one group and one subreport.
    EXPECT_EQ(example->main.groups.size(), 1u);
    EXPECT_EQ(example->subreports.size(), 1u);
    // Every shipped *.rpt file must load, subreport files included.
    for (const QString& name : shipped.entryList({"*.rpt"}, QDir::Files))
        EXPECT_NO_THROW(loadDefinition(shipped.filePath(name))) << name.toStdString();
}

// A report without data: parameters and texts only, laid out without a database.
TEST(ReportDocument, ParametersOnlyReport) {
    // Voucher.rpt is run without a connection, so it must have no query.
    auto r = Report::open(report_test::reportFile("Voucher.rpt"));
    r->setTexts("General Hospital", "1 Main Street");
    // Values are matched to parameters by position. "0012" keeps its zeros, 1234.5 prints as
    // 1,234.50, and the two parameters left unset print as empty brackets.
    r->parameters().setValues({"0012", 1234.5, "S0001"});
    const auto doc = r->run();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->text(),
              "General Hospital\n1 Main Street\nDocument: [0012]\nAmount: [1,234.50]\n"
              "Supplier: [S0001]\nQuantity: []\nRemarks: []\n");
    // The report has no groups, so its group tree is empty.
    EXPECT_TRUE(doc->groupTree().empty());
}

}  // namespace
