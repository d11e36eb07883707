#include "hosting/vst3/VST3Bounds.h"

#include "platform/vst3/RefCounted.h"

#include <vector>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct SCount {
    const char* what;
    int32 count;
    int32 bound;
};

/// The counts of units and program lists, and of the programs in each list within the bound.
void AddProgramCounts(IEditController& controller, std::vector<SCount>& counts) {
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
    std::vector<SCount> counts = {{"audio inputs", component.getBusCount(kAudio, kInput), kMaxBuses},
                                  {"audio outputs", component.getBusCount(kAudio, kOutput), kMaxBuses}};
    if (controller) {
        counts.push_back({"parameters", controller->getParameterCount(), kMaxParameters});
        AddProgramCounts(*controller, counts);
    }
    for (const auto& [what, count, bound] : counts) {
        if (count > bound)
            return "it claims " + std::to_string(count) + " " + what + ", more than the " + std::to_string(bound) +
                   " that a plug-in may have";
    }
    return "";
}

} // namespace Quarx::Audio::VST3Host
