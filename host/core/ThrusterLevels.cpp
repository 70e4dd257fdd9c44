/*
 * Sets and reads thruster levels through the vessel's groups, which hold indexes into its body's
 * thrusters. A group level is written into each member thruster's level. Attitude axes are stored
 * on the record and then mixed into each thruster's separate attitude field, which MixAttitude
 * rebuilds from zero every time.
 */
#include "ThrusterLevels.h"

#include <algorithm>
#include <cmath>

#include "VesselRecord.h"

namespace host {

void SetGroupLevel(VesselRecord& rec, THGROUP_TYPE group, double level) {
    if (group < 0 || group >= THGROUP_COUNT || std::isnan(level)) return;
    // A thruster in several groups keeps the level of the last group set.
    for (int t : rec.def.groups[group]) rec.body.def.thrusters[t].level = std::clamp(level, 0.0, 1.0);
}

double GroupLevel(const VesselRecord& rec, THGROUP_TYPE group) {
    if (group < 0 || group >= THGROUP_COUNT || rec.def.groups[group].empty()) return 0;
    double sum = 0;
    for (int t : rec.def.groups[group]) sum += physics::RunLevel(rec.body.def.thrusters[t]);
    // E.g. two thrusters running at 1 and 0.5 give 0.75.
    return sum / static_cast<double>(rec.def.groups[group].size());
}

void SetAttitudeLevel(VesselRecord& rec, int axis, double level) {
    if (axis < 0 || axis > 2 || std::isnan(level)) return;
    rec.attitudeRotLevel[axis] = std::clamp(level, -1.0, 1.0);
    MixAttitude(rec);
}

void MixAttitude(VesselRecord& rec) {
    static constexpr THGROUP_TYPE positive[3] = {THGROUP_ATT_PITCHUP, THGROUP_ATT_YAWLEFT, THGROUP_ATT_BANKRIGHT};
    static constexpr THGROUP_TYPE negative[3] = {THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWRIGHT, THGROUP_ATT_BANKLEFT};
    // Cleared first, so the mix holds only the current axes and nothing earlier calls added.
    for (Thruster& th : rec.body.def.thrusters) th.attitude = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double level = rec.attitudeRotLevel[axis];
        if (level == 0) continue;
        for (int t : rec.def.groups[level > 0 ? positive[axis] : negative[axis]])
            rec.body.def.thrusters[t].attitude += std::abs(level);
    }
}

}  // namespace host
