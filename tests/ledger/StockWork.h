#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// What the workstations of the concurrent ledger tests do, shared by the worker program that
// runs as one workstation and by the test that replays the same work serially.
namespace ledger_work {

// The small hospital the work runs on: items "A" to "F" (average cost 10) kept at the
// warehouses "19" and "20" and the wards "21" and "22", each with opening stock on its stock
// card, and the supplier "1".
void buildHospital(db::Connection& connection);

// What a workstation does over and over:
//   Postings: receiving reports, returns to the supplier and transfers between "19" and "20",
//             posted through their registers' postings;
//   Counts:   physical counts and credit memos of the same items at "21" and "22";
//   Recompute: the on-hand recompute of every location.
enum class Role { Postings, Counts, Recompute };

QString roleName(Role role);
std::optional<Role> roleNamed(const QString& name);

// The piece of work number `index` of workstation `worker`: made up from those two numbers
// alone, so that a replay makes exactly the same one. Its document numbers, the RefNum of its
// stock-card rows, is reference(role, worker, index). The recompute writes no rows of its own.
void perform(db::Connection& connection, Role role, int worker, int index);

QString reference(Role role, int worker, int index);

// The work a reference names: role, worker and index.
struct WorkItem {
    Role role;
    int worker;
    int index;
};
std::optional<WorkItem> workOf(const QString& reference);

}  // namespace ledger_work
