/*
 * Defines the code-table Build File windows. Each function builds one static definition on its
 * first call and returns it. A definition pairs a layout with four table and column names and a
 * factory. The factory makes a CodeTableRecordOf bound to the table's business class and that
 * class's load member. Apart from their names, captions and print buttons, the windows share one
 * layout; the group type and card type differ only in size, and the group type can also be
 * resized.
 */
#include "reference_tables/CodeTableWindows.h"

#include "business/clsBusinessType.h"
#include "business/clsCardType.h"
#include "business/clsCategory.h"
#include "business/clsGroupType.h"
#include "business/clsLocationType.h"
#include "business/clsSubClass.h"
#include "business/clsUnitOfMeasure.h"

namespace reference_tables::code_tables {

namespace {

using business::clsBusinessType;
using business::clsCardType;
using business::clsCategory;
using business::clsGroupType;
using business::clsLocationType;
using business::clsSubClass;
using business::clsUnitOfMeasure;

// The frame every code-table window shares; each states what differs.
using shell::BuildFileLayout;
using shell::PrintButton;

BuildFileLayout layout(const char* name, const char* caption, PrintButton print,
                       bool listTabInFront = false) {
    // Every window gets an 8880 by 6435 twip client area, the position 200,200, and Enter in the
    // search box moving on to the grid; fields not named keep their defaults.
    return {.name = QString::fromLatin1(name),
            .caption = QString::fromLatin1(caption),
            .clientTwips = {8880, 6435},
            .positionTwips = {200, 200},
            .listTabInFront = listTabInFront,
            .print = print,
            .searchMovesToGrid = true};
}

// The group and card types keep their own width, and the group type a size the user may change.
BuildFileLayout ownSize(BuildFileLayout layout, bool sizable) {
    // 45 twips narrower than the shared width; the height stays the same.
    layout.clientTwips = {8835, 6435};
    layout.sizable = sizable;
    return layout;
}

// Each call of the factory makes a new record, so each window has its own business object.
template <class Cls, auto Load>
std::function<std::unique_ptr<CodeTableRecord>()> recordOf() {
    return [] { return std::make_unique<CodeTableRecordOf<Cls, Load>>(); };
}

}  // namespace

const CodeTableDefinition& unitOfMeasure() {
    // A function-local static is built once, on first use, and the returned reference stays valid
    // for the rest of the program.
    static const CodeTableDefinition definition{
        layout("frmBuildUnitOfMeasure", "Build File (Unit of Measure)", PrintButton::Shown),
        "tbInvUnitOfMeasure", "UnitOfMeasureID", "UnitOfMeasure", "Status",
        recordOf<clsUnitOfMeasure, &clsUnitOfMeasure::LoadUOM>()};
    return definition;
}

const CodeTableDefinition& category() {
    static const CodeTableDefinition definition{
        layout("frmBuildCategory", "Build File (Category)", PrintButton::Hidden),
        "tbInvCategory", "CategoryID", "Category", "Active",
        recordOf<clsCategory, &clsCategory::Load>()};
    return definition;
}

const CodeTableDefinition& subClass() {
    // Sub classification is the only code table laid out with its list tab in front.
    static const CodeTableDefinition definition{
        layout("frmBuildSubClass", "Build File (Sub Classification)", PrintButton::Hidden, true),
        "tbInvSubClass", "SubClassID", "SubClassDesc", "Status",
        recordOf<clsSubClass, &clsSubClass::Load>()};
    return definition;
}

const CodeTableDefinition& groupType() {
    // The group type is the one sizable window, and it has no Print button at all.
    static const CodeTableDefinition definition{
        ownSize(layout("frmGroupType", "BUILD FILE (Group Type)", PrintButton::Absent), true),
        "tbInvGroupType", "GroupCode", "GroupDescription", "Status",
        recordOf<clsGroupType, &clsGroupType::LoadUOM>()};
    return definition;
}

const CodeTableDefinition& cardType() {
    static const CodeTableDefinition definition{
        ownSize(layout("frmCardType", "BUILD FILE (Card Type)", PrintButton::Absent), false),
        "tbPharmaCardType", "CardTypeID", "CardTypeName", "Status",
        recordOf<clsCardType, &clsCardType::LoadCardType>()};
    return definition;
}

const CodeTableDefinition& locationType() {
    static const CodeTableDefinition definition{
        layout("frmBuildLocationType", "Build File (Location Type)", PrintButton::Hidden),
        "tbInvLocationType", "LocationTypeID", "LocationType", "Status",
        recordOf<clsLocationType, &clsLocationType::Load>()};
    return definition;
}

const CodeTableDefinition& businessType() {
    static const CodeTableDefinition definition{
        layout("frmBuildBusinessType", "Build File (Business Type)", PrintButton::Hidden),
        "tbInvBusinessType", "BusinessTypeID", "BusinessType", "Status",
        recordOf<clsBusinessType, &clsBusinessType::Load>()};
    return definition;
}

}  // namespace reference_tables::code_tables
