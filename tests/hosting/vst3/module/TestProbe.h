#pragma once

#include "platform/vst3/Controller.h"
#include "platform/vst3/Factory.h"

#include <string>
#include <vector>

// What the test module does and what happened to it. The tests reach it through the module's "GetTestProbe".
namespace Quarx::Testing::VST3 {

/// The ids of the module's parameters, in index order.
enum ParameterId : Steinberg::Vst::ParamID { kGain = 100, kProgram = 101, kBypass = 102, kHidden = 103 };

/// The second audio class, and the controller class.
inline constexpr Steinberg::FUID kEffectClass{0x11111111, 0x22222222, 0x33333333, 0x44444444};
inline constexpr Steinberg::FUID kSecondEffectClass{0x55555555, 0x66666666, 0x77777777, 0x88888888};
inline constexpr Steinberg::FUID kControllerClass{0x99999999, 0xAAAAAAAA, 0xBBBBBBBB, 0xCCCCCCCC};
/// A controller class that the factory lists last when asked to, and cannot make.
inline constexpr Steinberg::FUID kBrokenControllerClass{0xDDDDDDDD, 0xEEEEEEEE, 0xFFFFFFFF, 0x12345678};

struct Settings {
    bool entryAnswer = true;
    bool factory2 = true;
    /// The component is its own controller.
    bool singleObject = false;
    /// The component names no controller class, which must be found in the factory.
    bool hideControllerClass = false;
    bool initializeFails = false;
    bool withBypass = true;
    /// The index of the program-change parameter: 1, or 0 to swap it with the gain; -1 for none.
    int programIndex = 1;
    Steinberg::Vst::UnitID programUnit = Steinberg::Vst::kRootUnitId;
    int programCount = 5;
    bool viewSupported = true;
    bool viewAttachFails = false;
    /// The controller answers a change of the gain by reporting it as an edit.
    bool echoEdits = false;
    int inputBuses = 1;
    int outputBuses = 1;
    /// Which channel counts each bus accepts, as a bit per count; the default accepts stereo only.
    unsigned acceptedChannels = 1 << 2;
    Steinberg::uint32 latency = 0;
    /// Before it is first made active, the plug-in reports no latency.
    bool latencyOnceActive = false;
    /// The largest block that `setupProcessing` takes, and whether `setActive` refuses; 0 takes any.
    Steinberg::int32 largestBlock = 0;
    bool activationFails = false;
    /// After the working controller class, the factory lists one that it cannot make.
    bool brokenControllerLast = false;
    /// Counts that the plug-in claims, when not negative, in place of what it has: of the factory's classes (each
    /// one past its own answers as the first audio class), of audio buses each way, and of parameters.
    Steinberg::int32 claimedClasses = -1;
    Steinberg::int32 claimedBuses = -1;
    Steinberg::int32 claimedParameters = -1;
    /// The name of the first audio class, written into the factory's field of 64 bytes up to its room, with no zero
    /// byte after a name that fills it.
    std::string effectName = "Test Effect";
    /// Calls that throw an exception, as a plug-in written in C++ may let one out: journal entries such as
    /// "terminate component" or "ModuleExit", and "process" and "getParamNormalized", which are not journalled.
    std::vector<std::string> throwingCalls;
};

struct Note {
    Steinberg::uint16 type;
    Steinberg::int32 offset;
    Steinberg::int16 channel;
    Steinberg::int16 pitch;
    float value;
};

struct Change {
    Steinberg::Vst::ParamID id;
    Steinberg::int32 offset;
    double value;
};

struct Call {
    int frames;
    std::vector<Note> notes;
    std::vector<Change> changes;
    bool hasContext;
    Steinberg::Vst::ProcessContext context;
};

struct Probe {
    Settings settings;
    /// Objects of the module alive, and calls, in order, such as "initialize component" or "setActive 1".
    int liveObjects = 0;
    std::vector<std::string> journal;
    std::vector<Call> calls;
    std::vector<int> probedChannels;
    /// The view's frame, while it has one; the view itself.
    Steinberg::IPlugFrame* frame = nullptr;
    Steinberg::IPlugView* view = nullptr;
    /// What the controller reports the user's edits to.
    Steinberg::Vst::IComponentHandler* handler = nullptr;

    void Reset() { *this = Probe(); }
    bool Saw(const std::string& entry) const;
    int Count(const std::string& entry) const;
};

inline bool Probe::Saw(const std::string& entry) const {
    return Count(entry) > 0;
}

inline int Probe::Count(const std::string& entry) const {
    int count = 0;
    for (const std::string& seen : journal)
        count += seen == entry;
    return count;
}

using GetTestProbeFunction = Probe* (*)();

} // namespace Quarx::Testing::VST3
