#pragma once

#include <array>
#include <vector>

namespace settings {

// Menu rights are numbered 1 to 29 in the order of tbInvUserSettings' right columns
// (database::kMenuRightColumns); MenuRightTicks holds right n at index n - 1.
inline constexpr int kMenuRightCount = 29;
using MenuRightTicks = std::array<bool, kMenuRightCount>;

namespace right {
inline constexpr int POTransaction = 1, PODelete = 2, Master = 7, MasterIPM = 8, MasterOPM = 9,
                     MasterLC = 10, MasterAC = 11, MasterPacking = 12, Location = 13,
                     LocationIPM = 14, LocationOPM = 15, LocationIPP = 16, LocationOPP = 17,
                     RIV = 28, RIVDelete = 29;
}

// A heading right and the rights that only make sense under it, in the order in which they are
// taken away when the heading is.
struct RightDependency {
    int heading;
    std::vector<int> dependents;
};
const std::vector<RightDependency>& rightDependencies();

struct RightChange {
    int code;
    bool value;
    friend bool operator==(const RightChange&, const RightChange&) = default;
};

// What the administrator's tick or untick of one right writes: that right; then, when a heading
// is unticked, each of its dependents that was ticked, with false, in order.
std::vector<RightChange> changesOfTick(int code, bool ticked, const MenuRightTicks& before);

// A dependent right can be changed only while its heading is ticked; every other right always.
bool rightEditable(int code, const MenuRightTicks& ticks);

inline bool ticked(const MenuRightTicks& ticks, int code) { return ticks[size_t(code - 1)]; }

}  // namespace settings
