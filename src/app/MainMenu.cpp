/*
 * Builds the static tables for the menu bar and toolbar, and the MainMenuState that tracks each
 * entry's and button's visible and enabled flags. The entry table is expanded from
 * INV_MAIN_MENU_ENTRIES. Rights are matched to entries by the column names of the rights types
 * through findRight. MainMenuState starts from the design states; each apply call then overwrites
 * only the flags it handles, so the last call to touch an entry decides it.
 */
#include "app/MainMenu.h"

#include "app/MainMenuEntries.h"

#include <cstring>

namespace app {

namespace {

// Rights::columns() pairs each column name with a pointer to a bool member. A right naming no
// column of this Rights type gives null, and the entry is then left untouched.
template <class Rights>
const bool* findRight(const Rights& rights, const char* name) {
    for (const auto& [column, member] : Rights::columns())
        if (std::strcmp(column, name) == 0)
            return &(rights.*member);
    return nullptr;
}

}  // namespace

const std::vector<TopMenu>& topMenus() {
    // The function-local static is built once, on the first call. The char pointers it hands out
    // therefore stay valid for the program's life.
    static const std::vector<TopMenu> menus{{"mnuTransaction", "&Transaction Entry"},
                                            {"mnuMaintenance", "&Maintenance"},
                                            {"mnuReports", "&Reports"},
                                            {"mnuWindow", "&Window"}};
    return menus;
}

const std::vector<MenuEntry>& menuEntries() {
// Each X row becomes one MenuEntry. #name and #parent turn the identifiers into strings, and kind
// and design select enumerators. For example, X(mnuPO, ..., mnuTransaction, Item, "Ctrl+O", Shown,
// "isPOTransaction") gives {"mnuPO", ..., "mnuTransaction", EntryKind::Item, "Ctrl+O",
// DesignState::Shown, "isPOTransaction"}.
#define INV_ENTRY(name, caption, parent, kind, shortcut, design, right) \
    MenuEntry{#name, caption, #parent, EntryKind::kind, shortcut, DesignState::design, right},
    static const std::vector<MenuEntry> entries{INV_MAIN_MENU_ENTRIES(INV_ENTRY)};
#undef INV_ENTRY
    return entries;
}

// Linear search by name; returns null when no entry matches.
const MenuEntry* findMenuEntry(const QString& name) {
    for (const MenuEntry& entry : menuEntries())
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

const std::vector<ToolbarButton>& toolbarButtons() {
    static const std::vector<ToolbarButton> buttons{
        {"RIV", "Purchase Requisition", "mnuPr", "isRIV", false},
        {"PurchaseOrder", "Purchase Ordering", "mnuPO", "isPOTransaction", false},
        {"Purchase", "Purchase Recording", "mnuPurchase", "isPU", true},
        {"Withdraw", "Withdrawal Posting", "mnuWithdraw", "isWD", true},
        {"Return", "Return to Supplier", "mnuReturn", "isRT", true},
        {"", "", "", "", false},
        {"StockCard", "Stock Card", "mnuStockCard", "isStockCard", true},
        {"Count", "Adjust Physical Count", "mnuCount", "isAD", false}};
    return buttons;
}

QString toolbarCommand(const QString& key) {
    // The test on *button.key skips the separator row, so its key never maps to a command.
    for (const ToolbarButton& button : toolbarButtons())
        if (*button.key && key == QLatin1String(button.key))
            return QString::fromLatin1(button.command);
    return QString();
}

bool userSettingsVisible(const std::optional<QString>& departmentCode) {
    // Only the exact code "00" shows User Settings; a missing code hides it.
    return departmentCode && *departmentCode == QLatin1String("00");
}

// A Shown entry starts visible and enabled, and a Hidden one hidden but enabled. A HiddenDisabled
// one starts hidden and disabled: mnuSIYR, for example, starts as {false, false}. Every button
// except the separator starts enabled.
MainMenuState::MainMenuState() {
    for (const MenuEntry& entry : menuEntries())
        entries_.insert(QString::fromLatin1(entry.name),
                        {entry.design == DesignState::Shown,
                         entry.design != DesignState::HiddenDisabled});
    for (const ToolbarButton& button : toolbarButtons())
        if (*button.key)
            buttons_.insert(QString::fromLatin1(button.key), true);
}

template <class Rights>
void MainMenuState::applyRights(const Rights& rights) {
    // Menu rights and report rights are separate types with their own columns, so each call sets
    // only the entries and buttons whose right is one of its columns.
    for (const MenuEntry& entry : menuEntries())
        if (const bool* right = findRight(rights, entry.right))
            entries_[QString::fromLatin1(entry.name)].enabled = *right;
    for (const ToolbarButton& button : toolbarButtons())
        if (const bool* right = findRight(rights, button.right))
            buttons_[QString::fromLatin1(button.key)] = *right;
}

void MainMenuState::applyMenuRights(const shell::MenuRights& rights) { applyRights(rights); }

void MainMenuState::applyReportRights(const shell::ReportRights& rights) { applyRights(rights); }

// The separator and User Settings are toggled together. They end the Maintenance menu, so hiding
// both leaves no trailing separator.
void MainMenuState::applyDepartment(const std::optional<QString>& departmentCode) {
    const bool visible = userSettingsVisible(departmentCode);
    entries_[QStringLiteral("mnuSep1001")].visible = visible;
    entries_[QStringLiteral("mnuUserSettings")].visible = visible;
}

// A rule acts only when its site test holds; otherwise the entry keeps what earlier calls set.
// Hiding never disables, and showing enables only where enable is set. The yearly reports need it
// because they are designed HiddenDisabled, whereas Location Type and Business Type are already
// enabled by design.
void MainMenuState::applySite(const domain::SiteRules& site) {
    const struct {
        bool applies;
        const char* entry;
        bool visible;
        bool enable;  // also enabled when shown
    } rules[] = {
        {site.hidesGenericForOrderReports(), "mnuFOGeneric", false, false},
        {site.hidesGenericForOrderReports(), "mnuFOBB", false, false},
        {site.showsYearlyIssuanceAndInventoryReports(), "mnuSIYR", true, true},
        {site.showsYearlyIssuanceAndInventoryReports(), "mnuInventoryReport", true, true},
        {site.showsLocationAndBusinessTypes(), "mnuLocationType", true, false},
        {site.showsLocationAndBusinessTypes(), "mnuBusinessType", true, false},
    };
    for (const auto& rule : rules) {
        if (!rule.applies)
            continue;
        EntryState& state = entries_[QString::fromLatin1(rule.entry)];
        state.visible = rule.visible;
        if (rule.enable)
            state.enabled = true;
    }
}

}  // namespace app
