#pragma once

#include "domain/SiteRules.h"
#include "shell/UserRights.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace app {

enum class EntryKind { Item, Submenu, Separator };
enum class DesignState { Shown, Hidden, HiddenDisabled };

// One entry of the main window's menu bar (see MainMenuEntries.h).
struct MenuEntry {
    const char* name;
    const char* caption;
    const char* parent;  // the menu or submenu that holds it
    EntryKind kind;
    const char* shortcut;
    DesignState design;
    const char* right;  // the menu or report right that enables it; "" for none
};

// The four menus of the menu bar.
struct TopMenu {
    const char* name;
    const char* caption;
};
const std::vector<TopMenu>& topMenus();

// Every entry, in menu order.
const std::vector<MenuEntry>& menuEntries();
const MenuEntry* findMenuEntry(const QString& name);

// The toolbar's buttons from the left; a separator has an empty key.
struct ToolbarButton {
    const char* key;
    const char* text;
    const char* command;  // the menu entry whose command the button runs
    const char* right;
    bool caption;  // shows its text under the icon; every button has it as a tool tip
};
const std::vector<ToolbarButton>& toolbarButtons();
// The entry whose command a button key runs; empty for any other key.
QString toolbarCommand(const QString& key);

// The department code that shows User Settings; an unreadable code hides it.
bool userSettingsVisible(const std::optional<QString>& departmentCode);

struct EntryState {
    bool visible = true;
    bool enabled = true;
};

// Which menu entries and toolbar buttons are visible and enabled: the design states, then the
// rights, the department and the site code as the main window applies them when it loads and
// after User Settings. Rights only enable and disable; the department and the site only show
// and hide (and enable what the site shows).
class MainMenuState {
public:
    MainMenuState();

    // The entries and buttons that have a menu right (GetMenuRights).
    void applyMenuRights(const shell::MenuRights& rights);
    // The entries and the button that have a report right (GetReportRights).
    void applyReportRights(const shell::ReportRights& rights);
    void applyDepartment(const std::optional<QString>& departmentCode);
    // The entries the site shows or hides.
    void applySite(const domain::SiteRules& site);

    EntryState entry(const QString& name) const { return entries_.value(name); }
    bool buttonEnabled(const QString& key) const { return buttons_.value(key); }

private:
    template <class Rights>
    void applyRights(const Rights& rights);

    QHash<QString, EntryState> entries_;
    QHash<QString, bool> buttons_;
};

}  // namespace app
