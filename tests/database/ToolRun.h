#pragma once

// The database tool run in the test's own process, its commands registered once.

#include "admin/AdminTool.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace tool_run {

struct Outcome {
    int exitCode;
    std::string errors;
    std::string output;
};

// Runs "inventory-admin ARGUMENTS" with no input.
inline Outcome runTool(const QStringList& arguments) {
    static const bool registered = [] {
        admin::addDatabaseCommands();
        admin::addSampleCommands();
        admin::addCodeListCommand();
        admin::addGenerateCommand();
        admin::addReportCommand();
        return true;
    }();
    (void)registered;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::istringstream noInput;
    const int code = admin::runAdminTool(arguments, {noInput});
    const std::string output = testing::internal::GetCapturedStdout();
    return {code, testing::internal::GetCapturedStderr(), output};
}

}  // namespace tool_run
