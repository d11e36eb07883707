// A small audio unit for the tests: it multiplies its input by its gain, reports what the host does to it, and
// makes views.

#include "platform/au/CocoaView.h"
#include "platform/au/FactoryPresets.h"
#include "platform/ui/View.h"
#include "platform/ui/runtime/NativeClass.h"
#include "tests/hosting/au/unit/TestUnitProtocol.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Quarx::Platform;
using namespace Quarx::Testing::AU;

// How one subtype differs from the others. The rows in FindProfile are filled by position, so a
// new field belongs at the end with a default; placed earlier, it would shift the flags of the
// existing rows.
struct Profile {
    OSType subtype;
    int inputs;
    int outputs;
    // Pairs of input and output channel counts. Left empty, the unit answers the channel question
    // with an invalid property, as a unit does that has no such list.
    std::vector<AUChannelInfo> pairs;
    bool bypassProperty = false;
    bool refusesStereo = false;
    bool cocoaView = true;
    bool carbonView = false;
};

// Looks the subtype up in a table that is static because each CTestUnit keeps a reference to its
// row for life. A subtype without a row gets the first one, the gain unit's profile, so a lookup
// does not fail.
const Profile& FindProfile(OSType subtype) {
    static const Profile profiles[] = {
        {kGainUnit, 1, 1, {{-1, -1}}},
        {kBypassUnit, 1, 1, {{1, 1}, {1, 2}}, true},
        {kGeneratorUnit, 0, 1, {{0, -2}}, false, false, false},
        {kStereoElementsUnit, 2, 1, {}},
        {kRefusingUnit, 1, 1, {{-1, -1}}, false, true},
        {kTwoOutputsUnit, 1, 2, {{-1, -1}}},
        {kCarbonUnit, 1, 1, {{-1, -1}}, false, false, false, true},
    };
    for (const Profile& profile : profiles) {
        if (profile.subtype == subtype)
            return profile;
    }
    return profiles[0];
}

struct Parameter {
    AudioUnitParameterID id;
    const char* name;
    AudioUnitParameterUnit unit;
    Float32 minimum;
    Float32 maximum;
    Float32 initial;
    UInt32 flags;
};

// The one source for the parameter list, the parameter info and the starting values. Mode runs
// from 0 to 2 to match the three strings that GetProperty hands out for it. The two rows whose
// info carries a created string, Cutoff and Length, both set the CFNameRelease flag.
constexpr Parameter kParameters[] = {
    {kGain, "Gain", kAudioUnitParameterUnit_LinearGain, 0, 2, 1, 0},
    {kMode, "Mode", kAudioUnitParameterUnit_Indexed, 0, 2, 0, 0},
    {kSwitch, "Switch", kAudioUnitParameterUnit_Boolean, 0, 1, 0, 0},
    {kCutoff, "Cutoff", kAudioUnitParameterUnit_Hertz, 20, 20000, 1000,
     kAudioUnitParameterFlag_DisplayLogarithmic | kAudioUnitParameterFlag_HasCFNameString |
         kAudioUnitParameterFlag_CFNameRelease},
    {kLength, "Length", kAudioUnitParameterUnit_CustomUnit, 0, 10, 1, kAudioUnitParameterFlag_CFNameRelease},
    {kControl, "Controller", kAudioUnitParameterUnit_MIDIController, 0, 127, 0, 0},
    {kOdd, "Odd", 40, 0, 1, 0, 0},
};

struct Preset {
    SInt32 number;
    const char* name;
    Float32 gain;
};

// The numbers are not positions: the preset at index 1 has number 7. ApplyPreset matches by
// number, so a host that sent the index 1 would leave the gain as it was.
constexpr Preset kPresets[] = {{5, "Quiet", 0.25f}, {7, "Half", 0.5f}, {9, "Loud", 2}};

// Returns null for an unknown id. GetBundlePath also uses the address of this function as a place
// known to lie inside the bundle's binary.
const Parameter* FindParameter(AudioUnitParameterID id) {
    for (const Parameter& parameter : kParameters) {
        if (parameter.id == id)
            return &parameter;
    }
    return nullptr;
}

// Asks the dynamic linker which binary holds this code and climbs three levels from it. For
// /x/T.component/Contents/MacOS/T the steps give MacOS, then Contents, then /x/T.component.
std::string GetBundlePath() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&FindParameter), &info);
    return std::filesystem::path(info.dli_fname).parent_path().parent_path().parent_path().string();
}

// Copies a property value out under the audio unit size convention: on entry the size is the
// caller's room, on return the bytes written. Too little room fails before anything is written,
// while extra room is fine. The copy is bytewise, so a created object inside the value passes to
// the caller with its count.
template <class T>
OSStatus Answer(void* data, UInt32* size, const T& value) {
    if (*size < sizeof value)
        return kAudioUnitErr_InvalidPropertyValue;
    std::memcpy(data, &value, sizeof value);
    *size = sizeof value;
    return noErr;
}

// The counterpart of Answer for values coming in. Data that is null or too short leaves the target
// as it was, so SetProperty can aim it straight at a member and a refused call keeps the old
// setting.
template <class T>
bool Take(const void* data, UInt32 size, T& value) {
    if (!data || size < sizeof value)
        return false;
    std::memcpy(&value, data, sizeof value);
    return true;
}

class CTestUnit final : public IAudioUnitImplementation {
public:
    // The profile must outlive the unit, as only a reference is kept.
    CTestUnit(const Profile& profile, ComponentInstanceRecord* self) : m_profile(profile), m_self(self) {
        for (const Parameter& parameter : kParameters)
            m_values[parameter.id] = parameter.initial;
        // One empty callback for each input element. The size stays fixed from here on and serves
        // as the bounds check in SetProperty and Pull; with no inputs, as for the generator, every
        // element is refused.
        m_renderCallbacks.resize(static_cast<size_t>(profile.inputs));
    }

    OSStatus Initialize() override {
        // Throws before counting, so the probe counts the initializations that got through.
        ThrowIn(kThrowInInitialize);
        if (m_probe)
            ++m_probe->initializations;
        return noErr;
    }
    OSStatus Uninitialize() override {
        ThrowIn(kThrowInUninitialize);
        return noErr;
    }
    OSStatus Reset(AudioUnitScope, AudioUnitElement) override { return noErr; }

    // Finds the size by really reading the property into scratch memory, so size and status agree
    // with what GetProperty does. It also means that a size query on the class info throws when
    // that is switched on.
    OSStatus GetPropertyInfo(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element, UInt32* size,
                             Boolean* writable) override {
        UInt32 room = 1024;
        // Pointers as elements give the alignment that the answers need, and the vector starts
        // zeroed. The two string conversions read their request from this memory, find a null
        // value or string in it and report an invalid property.
        std::vector<void*> scratch(room / sizeof(void*));
        const OSStatus status = GetProperty(property, scope, element, scratch.data(), &room);
        // The read above may have created objects that no caller will see, so their counts are
        // given back here. On failure there is no answer to release.
        if (status == noErr)
            ReleaseAnswer(property, scratch.data(), room);
        if (size)
            *size = status == noErr ? room : 0;
        if (writable)
            *writable = false;
        return status;
    }

    OSStatus GetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element, void* data,
                         UInt32* size) override {
        switch (property) {
        case kAudioUnitProperty_ElementCount:
            // Scopes other than input and output, the global one among them, have one element.
            return Answer(data, size,
                          static_cast<UInt32>(scope == kAudioUnitScope_Input    ? m_profile.inputs
                                              : scope == kAudioUnitScope_Output ? m_profile.outputs
                                                                                : 1));
        case kAudioUnitProperty_SupportedNumChannels:
            // Copies as much of the list as the caller has room for and reports that length. Two
            // pairs of two 16-bit counts make 8 bytes.
            if (m_profile.pairs.empty())
                return kAudioUnitErr_InvalidProperty;
            *size = std::min<UInt32>(*size, static_cast<UInt32>(m_profile.pairs.size() * sizeof(AUChannelInfo)));
            std::memcpy(data, m_profile.pairs.data(), *size);
            return noErr;
        case kAudioUnitProperty_StreamFormat: {
            // Only the rate, the format id and the channel count are filled in; the other fields
            // stay zero. The rate is one for the whole unit, the width belongs to the scope and
            // element.
            AudioStreamBasicDescription format{};
            format.mSampleRate = m_sampleRate;
            format.mFormatID = kAudioFormatLinearPCM;
            format.mChannelsPerFrame = GetWidth(scope, element);
            return Answer(data, size, format);
        }
        case kAudioUnitProperty_SampleRate:
            return Answer(data, size, m_sampleRate);
        case kAudioUnitProperty_Latency:
            return Answer(data, size, m_latency);
        case kAudioUnitProperty_TailTime:
            return Answer(data, size, Float64{0.5});
        case kAudioUnitProperty_BypassEffect:
            if (!m_profile.bypassProperty)
                return kAudioUnitErr_InvalidProperty;
            return Answer(data, size, static_cast<UInt32>(m_bypassed));
        case kAudioUnitProperty_ParameterList: {
            std::vector<AudioUnitParameterID> ids;
            for (const Parameter& parameter : kParameters)
                ids.push_back(parameter.id);
            *size = std::min<UInt32>(*size, static_cast<UInt32>(ids.size() * sizeof(AudioUnitParameterID)));
            std::memcpy(data, ids.data(), *size);
            return noErr;
        }
        // For parameter properties the element argument carries the parameter id, here and for the
        // value strings below.
        case kAudioUnitProperty_ParameterInfo:
            return GetParameterInfo(element, data, size);
        case kAudioUnitProperty_ParameterValueStrings: {
            if (element != kMode)
                return kAudioUnitErr_InvalidProperty;
            // The position in the array is the parameter value: 0 is Off, 1 is Low, 2 is High. The
            // created array goes to the caller, who has to release it.
            CFTypeRef strings[] = {CFSTR("Off"), CFSTR("Low"), CFSTR("High")};
            return Answer(data, size, CFArrayCreate(nullptr, strings, 3));
        }
        case kAudioUnitProperty_ParameterStringFromValue:
            return GetStringFromValue(data, size);
        case kAudioUnitProperty_ParameterValueFromString:
            return GetValueFromString(data, size);
        case kAudioUnitProperty_FactoryPresets: {
            // Holds a reference to each preset while the array is built from the bare pointers in
            // the second vector.
            std::vector<TRef<CPresetValue>> values;
            std::vector<CFTypeRef> pointers;
            for (const Preset& preset : kPresets) {
                values.push_back(CPresetValue::Create(preset.number, preset.name));
                pointers.push_back(values.back().Get());
            }
            return Answer(data, size, CFArrayCreate(nullptr, pointers.data(), static_cast<CFIndex>(pointers.size())));
        }
        case kAudioUnitProperty_ClassInfo: {
            ThrowIn(kThrowInClassInfo);
            CDictionary* dictionary = CFDictionaryCreateMutable(nullptr);
            // The saved state holds gain and mode, each as a 64-bit float under its key.
            // RestoreClassInfo walks the same pairs, so a key added here has to be added there
            // too. The other parameters are not part of the state.
            for (const auto& [key, id] : {std::pair{"gain", kGain}, std::pair{"mode", kMode}}) {
                const Float64 value = m_values[id];
                CFTypeRef number = CFNumberCreate(nullptr, kCFNumberFloat64Type, &value);
                CFDictionarySetValue(dictionary, CFSTR(key), number);
                // Gives back the count from the Create call, which would otherwise leak with every
                // save.
                CFRelease(number);
            }
            // A URL is not a property list type, so a dictionary holding one cannot be written as
            // a property list. This gives the host state that reads well but fails to serialize.
            if (m_unwritableClassInfo) {
                CFTypeRef url =
                    CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>("/"), 1, true);
                CFDictionarySetValue(dictionary, CFSTR("place"), url);
                CFRelease(url);
            }
            return Answer(data, size, static_cast<CFTypeRef>(dictionary));
        }
        case kAudioUnitProperty_CocoaUI:
            return m_profile.cocoaView ? GetCocoaView(data, size) : kAudioUnitErr_InvalidProperty;
        case kAudioUnitProperty_GetUIComponentList:
            if (!m_profile.carbonView)
                return kAudioUnitErr_InvalidProperty;
            // Names the component that makes the Carbon view. Its type is the one that
            // CreateTestAudioUnit checks to return a CTestViewComponent.
            return Answer(data, size, ComponentDescription{kViewComponentType, kViewComponent, kManufacturer, 0, 0});
        default:
            return kAudioUnitErr_InvalidProperty;
        }
    }

    OSStatus SetProperty(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element, const void* data,
                         UInt32 size) override {
        switch (property) {
        case kAudioUnitProperty_StreamFormat: {
            AudioStreamBasicDescription format{};
            if (!Take(data, size, format))
                return kAudioUnitErr_InvalidPropertyValue;
            // Recorded before the refusal below, so the probe also shows the formats that the unit
            // turned down.
            if (m_probe)
                m_probe->formats.push_back({scope, element, format.mChannelsPerFrame});
            // Two channels are refused, other counts pass. After a refusal the element keeps the
            // width it had.
            if (m_profile.refusesStereo && format.mChannelsPerFrame == 2)
                return kAudioUnitErr_FormatNotSupported;
            // Of the whole format only the channel count is kept; the sample rate changes through
            // its own property.
            m_widths[{scope, element}] = format.mChannelsPerFrame;
            return noErr;
        }
        case kAudioUnitProperty_SampleRate:
            return Take(data, size, m_sampleRate) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kAudioUnitProperty_MaximumFramesPerSlice:
            return Take(data, size, m_maximumFrames) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kAudioUnitProperty_BypassEffect: {
            UInt32 value = 0;
            if (!m_profile.bypassProperty || !Take(data, size, value))
                return kAudioUnitErr_InvalidProperty;
            m_bypassed = value != 0;
            return noErr;
        }
        case kAudioUnitProperty_SetRenderCallback:
            // The scope and element are checked before the vector is indexed. With one input,
            // element 0 is accepted and element 1 is refused.
            if (scope != kAudioUnitScope_Input || element >= m_renderCallbacks.size())
                return kAudioUnitErr_InvalidElement;
            return Take(data, size, m_renderCallbacks[element]) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kAudioUnitProperty_MIDIOutputCallback:
            return Take(data, size, m_midiOutput) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kAudioUnitProperty_HostCallbacks:
            return Take(data, size, m_hostCallbacks) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kAudioUnitProperty_PresentPreset:
            return ApplyPreset(data, size);
        case kAudioUnitProperty_ClassInfo:
            ThrowIn(kThrowInClassInfo);
            return RestoreClassInfo(data, size);
        // From here on come the properties of the test protocol, through which a test steers the
        // unit. The throw mask replaces the previous one as a whole, so sending 0 ends all
        // throwing.
        case kTestProperty_Throw:
            return Take(data, size, m_throwing) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kTestProperty_Probe:
            // The value is the pointer itself, not a probe. The unit writes through it from then
            // on, and a null pointer stops the reporting.
            return Take(data, size, m_probe) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kTestProperty_Latency:
            return Take(data, size, m_latency) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kTestProperty_Pull:
            return Take(data, size, m_pull) ? noErr : kAudioUnitErr_InvalidPropertyValue;
        case kTestProperty_UnwritableClassInfo: {
            UInt32 flag = 0;
            // Data that is too short turns the flag off instead of failing.
            m_unwritableClassInfo = Take(data, size, flag) && flag != 0;
            return noErr;
        }
        case kTestProperty_SendMIDI: {
            TestMIDIOutput output{};
            if (!Take(data, size, output) || !m_midiOutput.midiOutputCallback)
                return kAudioUnitErr_InvalidPropertyValue;
            // Calls the host at once, on the thread that sets the property. The time stamp lies in
            // a local copy and is valid only during the call.
            m_midiOutput.midiOutputCallback(m_midiOutput.userData, &output.timeStamp, 0, output.packets);
            return noErr;
        }
        // Takes two words, the parameter id and then the event type, and sends the matching event
        // on the global scope. The instance in the event tells listeners which unit it came from,
        // which is why the unit keeps its own handle.
        case kTestProperty_Notify: {
            UInt32 words[2] = {};
            if (!Take(data, size, words))
                return kAudioUnitErr_InvalidPropertyValue;
            AudioUnitEvent event{};
            event.mEventType = words[1];
            event.mArgument.mParameter = {m_self, words[0], kAudioUnitScope_Global, 0};
            return AUEventListenerNotify(nullptr, nullptr, &event);
        }
        default:
            return kAudioUnitErr_InvalidProperty;
        }
    }

    // Scope and element are ignored: a parameter has one value for the whole unit.
    OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement,
                          AudioUnitParameterValue* value) override {
        ThrowIn(kThrowInParameters);
        const auto entry = m_values.find(id);
        if (entry == m_values.end())
            return kAudioUnitErr_InvalidParameter;
        *value = entry->second;
        return noErr;
    }

    OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue value,
                          UInt32) override {
        ThrowIn(kThrowInParameters);
        // Without this check the assignment below would create an entry for the unknown id, and
        // GetParameter would accept that id afterwards. The value itself is stored as given,
        // without clamping to the range in the table.
        if (!m_values.contains(id))
            return kAudioUnitErr_InvalidParameter;
        m_values[id] = value;
        return noErr;
    }

    // The output bus also selects the input element to pull. In the profile with one input and two
    // outputs, bus 1 has no callback to pull from and so renders silence.
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                    AudioBufferList* data) override {
        if (m_probe)
            m_probe->renders.push_back({bus, frames, timeStamp->mSampleTime});
        // The render is logged and the host asked before the throw, so the probe holds both even
        // for a render that fails.
        AskHost();
        ThrowIn(kThrowInRender);
        const std::vector<const float*> inputs = Pull(timeStamp, bus, frames);
        // Bypass means a gain of 1, not a skipped render: the input is still pulled and copied.
        // With gain 2 an input sample of 0.5 comes out as 1, and with bypass on as 0.5.
        const float gain = m_profile.bypassProperty && m_bypassed ? 1 : m_values[kGain];
        for (UInt32 channel = 0; channel < data->mNumberBuffers; ++channel) {
            auto* output = static_cast<float*>(data->mBuffers[channel].mData);
            // Output channels beyond the pulled inputs are filled with zeros, so the host's buffer
            // does not keep old samples. An output buffer without memory is passed over by the
            // loop condition.
            const float* input = channel < inputs.size() ? inputs[channel] : nullptr;
            for (UInt32 frame = 0; output && frame < frames; ++frame)
                output[frame] = input ? input[frame] * gain : 0;
        }
        return noErr;
    }

    OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset) override {
        if (m_probe)
            m_probe->notes.push_back({status, data1, data2, offset});
        return noErr;
    }

    OSStatus SysEx(const UInt8*, UInt32 length) override {
        if (m_probe)
            m_probe->sysExLengths.push_back(length);
        return noErr;
    }

private:
    // The mask has one bit for each kind of call, so several can throw at the same time. The
    // exception leaves the unit through the interface method that was called.
    void ThrowIn(UInt32 call) const {
        if (m_throwing & call)
            throw std::runtime_error("the test unit throws");
    }

    // An element whose format was never set counts as stereo.
    UInt32 GetWidth(AudioUnitScope scope, AudioUnitElement element) const {
        const auto width = m_widths.find({scope, element});
        return width == m_widths.end() ? 2 : width->second;
    }

    OSStatus GetParameterInfo(AudioUnitElement id, void* data, UInt32* size) const {
        const Parameter* parameter = FindParameter(id);
        if (!parameter)
            return kAudioUnitErr_InvalidParameter;
        // Starts zeroed, so the two string fields stay null unless the row asks for them below.
        // For Cutoff the short name and the longer CF name differ, which shows which of the two a
        // host displays.
        AudioUnitParameterInfo info{};
        std::snprintf(info.name, sizeof info.name, "%s", parameter->name);
        info.unit = parameter->unit;
        info.minValue = parameter->minimum;
        info.maxValue = parameter->maximum;
        info.defaultValue = parameter->initial;
        info.flags = parameter->flags;
        if (info.flags & kAudioUnitParameterFlag_HasCFNameString)
            info.cfNameString = CFStringCreateWithCString(nullptr, "Cutoff frequency", kCFStringEncodingUTF8);
        if (info.unit == kAudioUnitParameterUnit_CustomUnit)
            info.unitName = CFStringCreateWithCString(nullptr, "furlongs", kCFStringEncodingUTF8);
        return Answer(data, size, info);
    }

    // The request travels both ways in one struct: the id and value are read from the caller's
    // memory, the string is added, and the whole struct is written back. Only the gain has its own
    // text; a value of 0.5 becomes x0.50.
    OSStatus GetStringFromValue(void* data, UInt32* size) const {
        AudioUnitParameterStringFromValue request{};
        if (!Take(data, *size, request) || request.inParamID != kGain || !request.inValue)
            return kAudioUnitErr_InvalidProperty;
        char text[32];
        std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(*request.inValue));
        request.outString = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
        return Answer(data, size, request);
    }

    // Reads back the text that GetStringFromValue writes: x0.50 gives 0.5. Text without the
    // leading x, such as 0.50, is refused with an invalid value, while characters after the number
    // are ignored.
    OSStatus GetValueFromString(void* data, UInt32* size) const {
        AudioUnitParameterValueFromString request{};
        if (!Take(data, *size, request) || request.inParamID != kGain || !request.inString)
            return kAudioUnitErr_InvalidProperty;
        float value = 0;
        if (std::sscanf(request.inString->GetText().c_str(), "x%f", &value) != 1)
            return kAudioUnitErr_InvalidPropertyValue;
        request.outValue = value;
        return Answer(data, size, request);
    }

    OSStatus GetCocoaView(void* data, UInt32* size) const {
        // The system's view info struct ends in a class array of variable length; this is that
        // layout with two classes. It takes three pointers, 24 bytes in a 64-bit process, and
        // Answer refuses a caller with room for one class only.
        struct {
            CFURLRef bundle;
            CFStringRef classes[2];
        } info{};
        const std::string path = GetBundlePath();
        info.bundle = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                              static_cast<CFIndex>(path.size()), true);
        // The first class offers the view methods without declaring the protocol, so a host that
        // checks the protocol has to move on to the second.
        info.classes[0] = CFStringCreateWithCString(nullptr, "TestUnitPlainObject", kCFStringEncodingUTF8);
        // The property itself does not throw here. The mask selects a factory that throws later,
        // when the host asks it for the view.
        const char* factory = m_throwing & kThrowInView ? "TestUnitThrowingViewFactory" : "TestUnitViewFactory";
        info.classes[1] = CFStringCreateWithCString(nullptr, factory, kCFStringEncodingUTF8);
        return Answer(data, size, info);
    }

    /// A probing read of a property hands out counted values, which go back here.
    static void ReleaseAnswer(AudioUnitPropertyID property, void* data, UInt32 size) {
        auto* pointers = static_cast<CFTypeRef*>(data);
        switch (property) {
        case kAudioUnitProperty_ParameterValueStrings:
        case kAudioUnitProperty_FactoryPresets:
        case kAudioUnitProperty_ClassInfo:
            CFRelease(pointers[0]);
            break;
        case kAudioUnitProperty_CocoaUI:
            // The answer consists of pointers alone, so the size gives their number: the bundle
            // URL and each class name.
            for (UInt32 index = 0; index < size / sizeof(CFTypeRef); ++index)
                CFRelease(pointers[index]);
            break;
        case kAudioUnitProperty_ParameterInfo: {
            auto* info = static_cast<AudioUnitParameterInfo*>(data);
            CFRelease(info->cfNameString);
            CFRelease(info->unitName);
            break;
        }
        default:
            break;
        }
    }

    OSStatus ApplyPreset(const void* data, UInt32 size) {
        AUPreset preset{};
        if (!Take(data, size, preset))
            return kAudioUnitErr_InvalidPropertyValue;
        // Number and name are recorded even for a preset the unit does not know, with a marker
        // text for a missing name.
        if (m_probe) {
            m_probe->presentPresets.push_back(preset.presetNumber);
            m_probe->presentPresetNames.push_back(preset.presetName ? preset.presetName->GetText() : "(null)");
        }
        // Number 7 sets the gain to 0.5. A number that is not in the table, such as a negative one
        // for a user preset, still succeeds and leaves the gain alone.
        for (const Preset& known : kPresets) {
            if (known.number == preset.presetNumber)
                m_values[kGain] = known.gain;
        }
        return noErr;
    }

    OSStatus RestoreClassInfo(const void* data, UInt32 size) {
        CFTypeRef list = nullptr;
        // The property's data is a pointer to the dictionary pointer, so the reference is copied
        // out first and its type checked after. If either step gives null, the call fails before a
        // value has changed.
        auto* dictionary = Take(data, size, list) ? As<CDictionary>(list) : nullptr;
        if (!dictionary)
            return kAudioUnitErr_InvalidPropertyValue;
        for (const auto& [key, id] : {std::pair{"gain", kGain}, std::pair{"mode", kMode}}) {
            Float64 value = 0;
            // A number that cannot be read leaves its parameter at the current value.
            if (CFNumberGetValue(As<CNumber>(CFDictionaryGetValue(dictionary, CFSTR(key))), kCFNumberFloat64Type,
                                 &value))
                m_values[id] = static_cast<Float32>(value);
        }
        return noErr;
    }

    // Runs within each render and lets the host write its answers straight into the probe.
    // Callbacks that the host did not supply are skipped, and their probe fields keep their
    // earlier values.
    void AskHost() {
        if (!m_probe)
            return;
        const HostCallbackInfo& host = m_hostCallbacks;
        if (host.beatAndTempoProc)
            host.beatAndTempoProc(host.hostUserData, &m_probe->beat, &m_probe->tempo);
        if (host.musicalTimeLocationProc)
            host.musicalTimeLocationProc(host.hostUserData, &m_probe->samplesToNextBeat, &m_probe->numerator,
                                         &m_probe->denominator, &m_probe->downBeat);
        if (host.transportStateProc) {
            host.transportStateProc(host.hostUserData, &m_probe->playing, &m_probe->changedFirst,
                                    &m_probe->samplePosition, nullptr, nullptr, nullptr);
            // Asks a second time within the same render, so a test can compare the changed flag of
            // both calls. The null arguments also exercise a host with outputs the unit does not
            // want.
            host.transportStateProc(host.hostUserData, nullptr, &m_probe->changedSecond, nullptr, nullptr, nullptr,
                                    nullptr);
        }
    }

    // The list points into the storage, so the two have to stay together and live as long as the
    // samples are read.
    struct PullBuffers {
        std::vector<std::vector<float>> storage;
        AudioBufferListPtr list;
    };

    // Fetches the input from the host and returns one pointer per channel, or none if the bus has
    // no callback, which Render turns into silence. The pointers lead into m_main or to memory the
    // host put in the list, so they are for use within this render.
    std::vector<const float*> Pull(const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames) {
        std::vector<const float*> inputs;
        if (bus >= m_renderCallbacks.size() || !m_renderCallbacks[bus].inputProc)
            return inputs;
        const AURenderCallbackStruct& callback = m_renderCallbacks[bus];
        // Can ask for more buffers than the format promises: width 2 with one extra gives a list
        // of 3.
        const UInt32 channels = GetWidth(kAudioUnitScope_Input, bus) + m_pull.extraBuffers;
        AudioBufferList& list = CallInput(callback, timeStamp, bus, frames, channels, m_pull.withoutBuffers, m_main,
                                          m_probe ? &m_probe->pullFlags : nullptr);
        // The pointers are read after the callback, because the host may have put its own in the
        // list. When the list went out without buffers, that is the only way samples can arrive.
        for (UInt32 channel = 0; channel < list.mNumberBuffers; ++channel)
            inputs.push_back(static_cast<const float*>(list.mBuffers[channel].mData));
        if (m_probe) {
            m_probe->pulledData.assign(inputs.begin(), inputs.end());
            m_probe->pulledFirstSamples.clear();
            // Records -1 where there is no sample to read, because of a null buffer or zero
            // frames.
            for (const float* input : inputs)
                m_probe->pulledFirstSamples.push_back(input && frames > 0 ? input[0] : -1);
        }
        if (m_pull.extraBuffers > 0) {
            // The number of inputs is the first element past the last one: with one input, the
            // host is asked for bus 1. It goes through the callback of the current bus and into
            // separate buffers, as reusing m_main would free the samples that Render is about to
            // read.
            const auto beyond = static_cast<UInt32>(m_renderCallbacks.size());
            CallInput(callback, timeStamp, beyond, frames, 1, false, m_beyond,
                      m_probe ? &m_probe->beyondPullFlags : nullptr);
        }
        return inputs;
    }

    /// The buffers live until the next call with them.
    static AudioBufferList& CallInput(const AURenderCallbackStruct& callback, const AudioTimeStamp* timeStamp,
                                      UInt32 bus, UInt32 frames, UInt32 channels, bool withoutBuffers,
                                      PullBuffers& buffers, AudioUnitRenderActionFlags* flagsOut) {
        // Fills the buffers before the call, so a host that writes nothing shows up in the probe
        // as 99 and not as silence.
        constexpr float kUntouched = 99;
        buffers.storage.assign(channels, std::vector<float>(frames, kUntouched));
        buffers.list = AllocateAudioBufferList(channels);
        for (UInt32 channel = 0; channel < channels; ++channel)
            buffers.list->mBuffers[channel] = {1, frames * 4,
                                               withoutBuffers ? nullptr : buffers.storage[channel].data()};
        AudioUnitRenderActionFlags flags = 0;
        callback.inputProc(callback.inputProcRefCon, &flags, timeStamp, bus, frames, buffers.list.get());
        // The flags start at zero, so what is recorded here was set by the host during this call.
        if (flagsOut)
            *flagsOut = flags;
        return *buffers.list;
    }

    const Profile& m_profile;
    ComponentInstanceRecord* m_self;
    std::map<AudioUnitParameterID, Float32> m_values;
    // Channel counts that a host has set, by scope and element. A missing entry means 2, see
    // GetWidth.
    std::map<std::pair<AudioUnitScope, AudioUnitElement>, UInt32> m_widths;
    Float64 m_sampleRate = 44100;
    Float64 m_latency = 0;
    UInt32 m_maximumFrames = 1024;
    bool m_bypassed = false;
    std::vector<AURenderCallbackStruct> m_renderCallbacks;
    AUMIDIOutputCallbackStruct m_midiOutput{};
    HostCallbackInfo m_hostCallbacks{};
    // Belongs to the test, which has to keep it alive while the unit may still be called. Null
    // until the probe property is set.
    TestUnitProbe* m_probe = nullptr;
    TestPull m_pull;
    bool m_unwritableClassInfo = false;
    UInt32 m_throwing = 0;
    // Kept as members so that the samples outlast CallInput; Render reads them after Pull has
    // returned.
    PullBuffers m_main;
    PullBuffers m_beyond;
};

// A bare pointer that does not keep the view alive. Each new Carbon view replaces it, so it stands
// for the latest one in the process.
CView* lastCarbonView = nullptr;

/// Makes views for the units, in windows of the host's.
class CTestViewComponent final : public IAudioUnitImplementation {
public:
    OSStatus Initialize() override { return noErr; }
    OSStatus Uninitialize() override { return noErr; }
    OSStatus Reset(AudioUnitScope, AudioUnitElement) override { return noErr; }
    // The component exists only for CreateCarbonView. It has no properties, parameters or sound,
    // so those calls are refused with the matching error.
    OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32*, Boolean*) override {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*, UInt32*) override {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32, AudioBufferList*) override {
        return kAudioUnitErr_CannotDoInCurrentContext;
    }
    OSStatus MIDIEvent(UInt32, UInt32, UInt32, UInt32) override { return noErr; }
    OSStatus SysEx(const UInt8*, UInt32) override { return noErr; }

    /// Made at the size asked for, the view then takes the size it wants.
    OSStatus CreateCarbonView(ComponentInstanceRecord*, CWindow*, CView* parent, const Float32Point& location,
                              const Float32Point& size, CView** control) override {
        TRef<CView> view = Make<CView>();
        view->SetFrame({{location.x, location.y}, {size.x, size.y}});
        // The parent has to take the view before this method ends, since the local reference is
        // dropped then and the caller receives only a bare pointer.
        parent->AddSubview(*view);
        view->SetFrameSize({400, 300});
        *control = view.Get();
        lastCarbonView = view.Get();
        return noErr;
    }
};

// Detaching takes the count away from the smart pointer and autorelease hands it to the pool. The
// caller gets a view it does not own and has to retain it to keep it past the pool's end.
CView* MakeView(double width, double height) {
    CView* view = Make<CView>().Detach();
    view->SetFrameSize({width, height});
    view->Autorelease();
    return view;
}

UInt32 AnswerVersion(CObject*, Selector) {
    return 0;
}

// Ignores the size the host prefers and makes the view 300 by 200, so a test can recognize it by
// its size.
CView* MakeEditorView(CObject*, Selector, AudioUnit, UISize) {
    return MakeView(300, 200);
}

CView* ThrowForView(CObject*, Selector, AudioUnit, UISize) {
    throw std::runtime_error("the test unit's view factory throws");
}

// The size differs from MakeEditorView's on purpose of telling them apart: a view of 111 by 111
// came from the class without the protocol.
CView* MakeWrongView(CObject*, Selector, AudioUnit, UISize) {
    return MakeView(111, 111);
}

/// A view factory, and a class that has its messages but does not declare the protocol.
const bool kClassesRegistered = [] {
    // Runs as a static initializer when the bundle is loaded, so the classes exist before a host
    // looks up the names it got from GetCocoaView. The names here and there have to match.
    CClass* factory = TNativeClass<CObject>("TestUnitViewFactory", CObject::StaticClass())
                          .Add(kInterfaceVersion, AnswerVersion)
                          .Add(kUIViewForAudioUnit, MakeEditorView)
                          .Register();
    DeclareProtocol(*factory, kAUCocoaUIBase);
    CClass* throwing = TNativeClass<CObject>("TestUnitThrowingViewFactory", CObject::StaticClass())
                           .Add(kInterfaceVersion, AnswerVersion)
                           .Add(kUIViewForAudioUnit, ThrowForView)
                           .Register();
    DeclareProtocol(*throwing, kAUCocoaUIBase);
    TNativeClass<CObject>("TestUnitPlainObject", CObject::StaticClass())
        .Add(kInterfaceVersion, AnswerVersion)
        .Add(kUIViewForAudioUnit, MakeWrongView)
        .Register();
    return true;
}();

} // namespace

// Exported with C linkage so it can be found by its plain name after loading. The type is checked
// first, since a view component has no profile. The throwing subtype fails here, before a unit
// exists, and any other subtype without a row becomes a gain unit. The object comes from new and
// is returned as a bare pointer.
extern "C" [[gnu::visibility("default")]] IAudioUnitImplementation*
CreateTestAudioUnit(const ComponentDescription& description, ComponentInstanceRecord* self) {
    if (description.componentType == kViewComponentType)
        return new CTestViewComponent;
    if (description.componentSubType == kThrowingUnit)
        throw std::runtime_error("the test unit cannot be made");
    return new CTestUnit(FindProfile(description.componentSubType), self);
}

/// For the tests, which find the window of the view through it.
extern "C" [[gnu::visibility("default")]] CView* GetLastCarbonView() {
    // Null until the first Carbon view has been made.
    return lastCarbonView;
}
