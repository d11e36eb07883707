/*
 * Gathers the counts that a plug-in claims, each paired with its bound, and leaves the verdict to
 * one comparison at the end. Buses are asked of the component; parameters, units and programs only
 * of a controller, if there is one. The counts go in uncut, since a cut one could never exceed its
 * bound.
 */
#include "hosting/vst3/VST3Bounds.h"

#include "hosting/checks/ClaimedCounts.h"
#include "platform/vst3/Guard.h"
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
    // Units are optional: without this interface the plug-in is judged on its other counts.
    if (!units)
        return;
    counts.push_back({"units", AskPlugin(int32{0}, units.Get(), &IUnitInfo::getUnitCount), kMaxUnits});
    const int32 lists = AskPlugin(int32{0}, units.Get(), &IUnitInfo::getProgramListCount);
    counts.push_back({"program lists", lists, kMaxProgramLists});
    // A claim of 5000 lists is recorded as 5000, but only the first 4096 are asked about. A list
    // whose info call fails adds no entry.
    for (int32 index = 0; index < BoundCount(lists, kMaxProgramLists); ++index) {
        ProgramListInfo list{};
        if (CallPlugin(units.Get(), &IUnitInfo::getProgramListInfo, index, list) == kResultOk)
            counts.push_back({"programs in a list", list.programCount, kMaxPrograms});
    }
}

} // namespace

std::string FindPluginFault(IComponent& component, IEditController* controller) {
    std::vector<SClaimedCount> counts = {
        {"audio inputs", AskPlugin(int32{0}, &component, &IComponent::getBusCount, kAudio, kInput), kMaxBuses},
        {"audio outputs", AskPlugin(int32{0}, &component, &IComponent::getBusCount, kAudio, kOutput), kMaxBuses}};
    if (controller) {
        counts.push_back(
            {"parameters", AskPlugin(int32{0}, controller, &IEditController::getParameterCount), kMaxParameters});
        AddProgramCounts(*controller, counts);
    }
    return PluginHost::FindCountPastBound(counts);
}

} // namespace Quarx::Audio::VST3Host
