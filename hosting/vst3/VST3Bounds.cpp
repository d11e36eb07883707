#include "hosting/vst3/VST3Bounds.h"

#include "hosting/checks/ClaimedCounts.h"
#include "platform/vst3/RefCounted.h"

#include <vector>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

using PluginHost::SClaimedCount;

/// The counts of units and program lists, and of the programs in each list within the bound.
void AddProgramCounts(IEditController& controller, std::vector<SClaimedCount>& counts) {
    TPtr<IUnitInfo> units{QueryInterface<IUnitInfo>(&controller)};
    if (!units)
        return;
    counts.push_back({"units", units->getUnitCount(), kMaxUnits});
    const int32 lists = units->getProgramListCount();
    counts.push_back({"program lists", lists, kMaxProgramLists});
    for (int32 index = 0; index < BoundCount(lists, kMaxProgramLists); ++index) {
        ProgramListInfo list{};
        if (units->getProgramListInfo(index, list) == kResultOk)
            counts.push_back({"programs in a list", list.programCount, kMaxPrograms});
    }
}

} // namespace

std::string FindPluginFault(IComponent& component, IEditController* controller) {
    std::vector<SClaimedCount> counts = {{"audio inputs", component.getBusCount(kAudio, kInput), kMaxBuses},
                                         {"audio outputs", component.getBusCount(kAudio, kOutput), kMaxBuses}};
    if (controller) {
        counts.push_back({"parameters", controller->getParameterCount(), kMaxParameters});
        AddProgramCounts(*controller, counts);
    }
    return PluginHost::FindCountPastBound(counts);
}

} // namespace Quarx::Audio::VST3Host
