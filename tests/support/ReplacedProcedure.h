#pragma once

#include "platform/db/ProcedureRegistry.h"

#include <QString>

namespace test_support {

// A database procedure replaced for one test, put back when the scope ends.
class ReplacedProcedure {
public:
    ReplacedProcedure(const QString& name, db::ProcedureRegistry::Procedure replacement)
        : name_(name), original_(db::ProcedureRegistry::instance().find(name)) {
        db::ProcedureRegistry::instance().add(name, std::move(replacement));
    }
    ~ReplacedProcedure() { db::ProcedureRegistry::instance().add(name_, original_); }
    ReplacedProcedure(const ReplacedProcedure&) = delete;
    ReplacedProcedure& operator=(const ReplacedProcedure&) = delete;

private:
    QString name_;
    db::ProcedureRegistry::Procedure original_;
};

}  // namespace test_support
