/*
 * Declares seven code-table windows. Each is a frmCodeTable subclass that differs only in the
 * CodeTableDefinition it passes to the base constructor. Each definition comes from its own
 * accessor in code_tables and is handed over as a const reference. To add a table, add an accessor
 * here and a subclass that forwards it.
 */
#pragma once

#include "reference_tables/frmCodeTable.h"

namespace reference_tables {

// The seven code-table windows, each opened by its own Maintenance entry.
namespace code_tables {
const CodeTableDefinition& unitOfMeasure();
const CodeTableDefinition& category();
const CodeTableDefinition& subClass();
const CodeTableDefinition& groupType();
const CodeTableDefinition& cardType();
const CodeTableDefinition& locationType();
const CodeTableDefinition& businessType();
}  // namespace code_tables

// The subclass adds no members, so its behaviour is whatever frmCodeTable does with the
// unitOfMeasure definition.
class frmBuildUnitOfMeasure : public frmCodeTable {
public:
    explicit frmBuildUnitOfMeasure(QWidget* parent = nullptr) : frmCodeTable(code_tables::unitOfMeasure(), parent) {}
};

class frmBuildCategory : public frmCodeTable {
public:
    explicit frmBuildCategory(QWidget* parent = nullptr) : frmCodeTable(code_tables::category(), parent) {}
};

class frmBuildSubClass : public frmCodeTable {
public:
    explicit frmBuildSubClass(QWidget* parent = nullptr) : frmCodeTable(code_tables::subClass(), parent) {}
};

class frmGroupType : public frmCodeTable {
public:
    explicit frmGroupType(QWidget* parent = nullptr) : frmCodeTable(code_tables::groupType(), parent) {}
};

class frmCardType : public frmCodeTable {
public:
    explicit frmCardType(QWidget* parent = nullptr) : frmCodeTable(code_tables::cardType(), parent) {}
};

class frmBuildLocationType : public frmCodeTable {
public:
    explicit frmBuildLocationType(QWidget* parent = nullptr) : frmCodeTable(code_tables::locationType(), parent) {}
};

class frmBuildBusinessType : public frmCodeTable {
public:
    explicit frmBuildBusinessType(QWidget* parent = nullptr) : frmCodeTable(code_tables::businessType(), parent) {}
};

}  // namespace reference_tables
