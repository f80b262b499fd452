/*
 * Holds the table of heading menu rights and their dependents, and derives two answers from it:
 * what one tick or untick writes, and whether a right may be changed now. Both functions walk the
 * same table, so a pair added to it changes both at once.
 */
#include "settings/RightDependencies.h"

namespace settings {

const std::vector<RightDependency>& rightDependencies() {
    using namespace right;
    static const std::vector<RightDependency> list{
        {POTransaction, {PODelete}},
        {RIV, {RIVDelete}},
        {Master, {MasterIPM, MasterOPM, MasterLC, MasterPacking, MasterAC}},
        {Location, {LocationIPM, LocationOPM, LocationIPP, LocationOPP}}};
    return list;
}

// Ticking writes only that right. Unticking Master (7) while 8 and 12 were ticked gives {7,false},
// {8,false}, {12,false}. Dependents already unticked are not written again.
std::vector<RightChange> changesOfTick(int code, bool isTicked, const MenuRightTicks& before) {
    std::vector<RightChange> changes{{code, isTicked}};
    if (isTicked)
        return changes;
    for (const RightDependency& dependency : rightDependencies())
        if (dependency.heading == code)
            for (int dependent : dependency.dependents)
                if (ticked(before, dependent))
                    changes.push_back({dependent, false});
    return changes;
}

// A dependent of a heading follows that heading's tick. A code in no dependents list, heading or
// not, is always editable.
bool rightEditable(int code, const MenuRightTicks& ticks) {
    for (const RightDependency& dependency : rightDependencies())
        for (int dependent : dependency.dependents)
            if (dependent == code)
                return ticked(ticks, dependency.heading);
    return true;
}

}  // namespace settings
