/*
 * Presents the global parameters of an audio unit to the host as capture objects with texts,
 * ranges and events. The collection reads the unit's list of IDs, sizes itself and attaches each
 * parameter, which then registers a listener and loads its description. Values are not cached:
 * reads and writes go straight to the unit. Changes and gestures made here go out to the event
 * system and come back through the listener on the main run loop, where the host's events are
 * raised. DetachAll has to run before the unit closes, since the parameters keep its plain handle.
 */
#include "hosting/au/AUHostParamAdapter.h"

#include "datamodel/info/ParamType.h"
#include "foundation/core/TextFunctions.h"
#include "gui/macos/HostWindows.h"

#include <cmath>
#include <iterator>

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;
using DataModel::Objects::kParamTypeBoolean;
using DataModel::Objects::kParamTypeInteger;
using DataModel::Objects::kParamTypeReal;

namespace {

/// Seconds between deliveries, and the smallest change worth one.
constexpr Float32 kNotificationInterval = 0.05f;
constexpr Float32 kValueGranularity = 0.05f;

struct UnitText {
    const char* text; ///< Null leaves the text as it is.
    int type;
};

/// By unit code, up to the last one with a fixed text.
constexpr UnitText kUnitTexts[] = {
    {"", kParamTypeReal},        {"", kParamTypeInteger},   {nullptr, kParamTypeBoolean}, {"%", kParamTypeReal},
    {"s", kParamTypeReal},       {"Samps", kParamTypeReal}, {"Degr.", kParamTypeReal},    {"", kParamTypeReal},
    {"Hz", kParamTypeReal},      {"Cents", kParamTypeReal}, {"S-T", kParamTypeReal},      {"MIDI", kParamTypeInteger},
    {"MIDI", kParamTypeInteger}, {"dB", kParamTypeReal},    {"Gain", kParamTypeReal},     {"Degr.", kParamTypeReal},
    {"%", kParamTypeReal},       {"Gain", kParamTypeReal},  {"L/R", kParamTypeReal},      {"Mtrs", kParamTypeReal},
    {"Cents", kParamTypeReal},   {"8ve", kParamTypeReal},   {"BPM", kParamTypeReal},      {"Beats", kParamTypeReal},
    {"ms", kParamTypeReal},      {"Ratio", kParamTypeReal},
};

char* CopyText(const Core::CCharString& text) {
    return Core::DuplicateText(text.c_str());
}

} // namespace

// A mapper over 0 to 0 is made at once, because GetPositionMapper dereferences it even when
// LoadInfo has not succeeded.
CAUHostParamAdapter::CAUParamInfoAdapter::CAUParamInfoAdapter(const CAUHostParamAdapter& owner)
    : m_owner(owner), m_mapper(std::make_unique<DataModel::Objects::CLinearPositionMapper>(kParamTypeReal, 0, 0)) {
}

CAUHostParamAdapter::CAUParamInfoAdapter::~CAUParamInfoAdapter() = default;

void CAUHostParamAdapter::CAUParamInfoAdapter::LoadInfo() {
    const AudioUnit unit = m_owner.GetUnit();
    if (!unit)
        return;
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof info;
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, m_owner.GetID(), &info,
                             &size) != noErr)
        return;

    // The flag hands the strings of the answer to the reader, and it covers the unit's text as
    // well as the name.
    const bool releaseNames = info.flags & kAudioUnitParameterFlag_CFNameRelease;
    if (info.flags & kAudioUnitParameterFlag_HasCFNameString) {
        GUI::CFStringToCharString(info.cfNameString, m_name);
        if (releaseNames)
            CFRelease(info.cfNameString);
    } else {
        // A name that fills the whole field has no terminator, so the length is bounded by the
        // field's size.
        m_name = Core::CCharString(std::string_view(info.name, strnlen(info.name, sizeof info.name)));
    }

    if (info.unit < std::size(kUnitTexts)) {
        if (const UnitText& entry = kUnitTexts[info.unit]; entry.text)
            m_unit = entry.text;
        m_type = kUnitTexts[info.unit].type;
    } else if (info.unit == kAudioUnitParameterUnit_CustomUnit) {
        m_unit.Empty();
        GUI::CFStringToCharString(info.unitName, m_unit);
        if (releaseNames)
            CFRelease(info.unitName);
    } else {
        m_unit.Empty();
    }
    if (info.unit == kAudioUnitParameterUnit_Indexed) {
        CArray* strings = nullptr;
        UInt32 room = sizeof strings;
        // The array belongs to the reader, hence Adopt. Without one, ToText goes on to the unit's
        // own conversion.
        if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global,
                                 m_owner.GetID(), &strings, &room) == noErr)
            m_valueStrings = Platform::TRef<CArray>::Adopt(strings);
    }

    m_minimum = info.minValue;
    m_maximum = info.maxValue;
    m_default = info.defaultValue;
    // The mapper is built last, since it takes the type and the range just read. Display curves
    // other than the logarithmic one are mapped linearly.
    if (info.flags & kAudioUnitParameterFlag_DisplayLogarithmic)
        m_mapper = std::make_unique<DataModel::Objects::CLogPositionMapper>(m_type, m_minimum, m_maximum);
    else
        m_mapper = std::make_unique<DataModel::Objects::CLinearPositionMapper>(m_type, m_minimum, m_maximum);
}

void CAUHostParamAdapter::CAUParamInfoAdapter::ToText(double value, char** text) const {
    *text = nullptr;
    // A detached parameter skips both attempts that need the unit and is still formatted by its
    // type.
    if (m_owner.GetUnit() && (ValueStringToText(value, text) || UnitValueToText(value, text)))
        return;
    DataModel::Objects::DefaultParamValueToText(value, text, GetType());
}

bool CAUHostParamAdapter::CAUParamInfoAdapter::ValueStringToText(double value, char** text) const {
    if (!m_valueStrings)
        return false;
    // Strings are counted from the minimum: with a minimum of 1, the value 3.7 gives trunc(2.7) =
    // 2, the third string.
    const double index = std::trunc(value - m_minimum);
    // Written as a negated range test so that NaN, which fails both comparisons, is turned down
    // too.
    if (!(index >= 0 && index < static_cast<double>(CFArrayGetCount(m_valueStrings.Get()))))
        return false;
    Core::CCharString converted;
    auto* string = As<Platform::CString>(CFArrayGetValueAtIndex(m_valueStrings.Get(), static_cast<CFIndex>(index)));
    if (!GUI::CFStringToCharString(string, converted))
        return false;
    *text = CopyText(converted);
    return true;
}

bool CAUHostParamAdapter::CAUParamInfoAdapter::UnitValueToText(double value, char** text) const {
    const auto narrowed = static_cast<AudioUnitParameterValue>(value);
    AudioUnitParameterStringFromValue request{m_owner.GetID(), &narrowed, nullptr};
    UInt32 size = sizeof request;
    if (AudioUnitGetProperty(m_owner.GetUnit(), kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global,
                             m_owner.GetID(), &request, &size) != noErr)
        return false;
    Core::CCharString converted;
    const bool made = GUI::CFStringToCharString(request.outString, converted);
    CFRelease(request.outString);
    if (made)
        *text = CopyText(converted);
    return made;
}

bool CAUHostParamAdapter::CAUParamInfoAdapter::FromText(const char* text, double* value) const {
    // Unlike in ToText, a detached parameter converts nothing here, not even by its type.
    if (!m_owner.GetUnit() || !text)
        return false;
    const Platform::TRef<Platform::CString> string =
        Platform::TRef<Platform::CString>::Adopt(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
    AudioUnitParameterValueFromString request{m_owner.GetID(), string.Get(), 0};
    UInt32 size = sizeof request;
    if (AudioUnitGetProperty(m_owner.GetUnit(), kAudioUnitProperty_ParameterValueFromString, kAudioUnitScope_Global,
                             m_owner.GetID(), &request, &size) == noErr) {
        *value = request.outValue;
        return true;
    }
    return DataModel::Objects::TextToParamValue(text, value, GetType());
}

DataModel::Objects::IParamValueToText* CAUHostParamAdapter::CAUParamInfoAdapter::Clone() const {
    // The caller owns the clone, which refers to the same owner and so must not be used once that
    // is gone. The value strings are shared, while the mapper is copied.
    auto* clone = new CAUParamInfoAdapter(m_owner);
    clone->m_unit = m_unit;
    clone->m_minimum = m_minimum;
    clone->m_maximum = m_maximum;
    clone->m_default = m_default;
    clone->m_type = m_type;
    clone->m_valueStrings = m_valueStrings;
    clone->m_mapper.reset(m_mapper->Clone());
    return clone;
}

CAUHostParamAdapter::CAUHostParamAdapter() = default;

CAUHostParamAdapter::~CAUHostParamAdapter() {
    // The listener holds this object's address, so it must go before the members that OnAUEvent
    // uses.
    DisposeListener();
}

void CAUHostParamAdapter::Attach(AudioUnit unit, AudioUnitParameterID id) {
    // The old listener goes first, and the handle and ID are stored before MakeEvent and LoadInfo
    // read them. Detaching keeps the last description.
    DisposeListener();
    m_unit = unit;
    m_id = id;
    if (!unit)
        return;
    if (AUEventListenerCreate(OnAUEvent, this, GetCFRunLoopFromEventLoop(GetMainEventLoop()), kCFRunLoopDefaultMode,
                              kNotificationInterval, kValueGranularity, &m_listener) == noErr) {
        for (const AudioUnitEventType type :
             {kAudioUnitEvent_ParameterValueChange, kAudioUnitEvent_BeginParameterChangeGesture,
              kAudioUnitEvent_EndParameterChangeGesture}) {
            const AudioUnitEvent event = MakeEvent(type);
            AUEventListenerAddEventType(m_listener, nullptr, &event);
        }
    } else {
        m_listener = nullptr;
    }
    m_info.LoadInfo();
}

double CAUHostParamAdapter::GetValue() const {
    AudioUnitParameterValue value = 0;
    if (m_unit)
        AudioUnitGetParameter(m_unit, m_id, kAudioUnitScope_Global, 0, &value);
    return value;
}

void CAUHostParamAdapter::SetValue(double value) {
    if (!m_unit)
        return;
    const double current = GetValue();
    // Equality is tested before narrowing to float: 0.5 that the unit already holds is skipped,
    // while 0.1 differs from its nearest float and is sent again. A NaN on either side stops the
    // write.
    if (value == current || std::isnan(value) || std::isnan(current))
        return;
    AudioUnitSetParameter(m_unit, m_id, kAudioUnitScope_Global, 0, static_cast<AudioUnitParameterValue>(value), 0);
    // Setting a parameter does not tell listeners by itself; this event does, and it is what later
    // raises m_valueChanged.
    Notify(kAudioUnitEvent_ParameterValueChange);
}

void CAUHostParamAdapter::Capture() {
    // Captures are not counted: a second one sends nothing, and one Release ends the gesture
    // however many came before. A gesture that the unit began sets the flag as well.
    if (!m_captured.exchange(true))
        Notify(kAudioUnitEvent_BeginParameterChangeGesture);
}

void CAUHostParamAdapter::Release() {
    if (m_captured.exchange(false))
        Notify(kAudioUnitEvent_EndParameterChangeGesture);
}

void CAUHostParamAdapter::OnAUEvent(void* userData, void*, const AudioUnitEvent* event, UInt64,
                                    AudioUnitParameterValue) {
    auto* self = static_cast<CAUHostParamAdapter*>(userData);
    if (!self || !event)
        return;
    switch (event->mEventType) {
    case kAudioUnitEvent_BeginParameterChangeGesture:
        // The flag changes before the event fires, so a handler that asks IsCaptured sees the new
        // state.
        self->m_captured = true;
        self->m_captureEvent.Notify();
        break;
    case kAudioUnitEvent_EndParameterChangeGesture:
        self->m_captured = false;
        self->m_releaseEvent.Notify();
        break;
    case kAudioUnitEvent_ParameterValueChange:
        self->m_valueChanged.Notify();
        break;
    default:
        break;
    }
}

AudioUnitEvent CAUHostParamAdapter::MakeEvent(AudioUnitEventType type) const {
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter = {m_unit, m_id, kAudioUnitScope_Global, 0};
    return event;
}

void CAUHostParamAdapter::Notify(AudioUnitEventType type) const {
    const AudioUnitEvent event = MakeEvent(type);
    // No sending listener is named, so this object's own listener is not left out.
    AUEventListenerNotify(nullptr, nullptr, &event);
}

void CAUHostParamAdapter::DisposeListener() {
    if (m_listener)
        AUListenerDispose(std::exchange(m_listener, nullptr));
}

CAUHostParamsAdapter::CAUHostParamsAdapter(AudioUnit unit) {
    if (!unit)
        return;
    UInt32 size = 0;
    AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size, nullptr);
    if (size == 0)
        return;
    std::vector<AudioUnitParameterID> ids(size / sizeof(AudioUnitParameterID));
    if (ids.empty() || AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0,
                                            ids.data(), &size) != noErr)
        return;
    ids.resize(size / sizeof(AudioUnitParameterID));
    // All elements exist before the first Attach, since each listener keeps the address of its
    // parameter.
    Resize(static_cast<int>(ids.size()));
    for (int index = 0; index < GetCount(); ++index)
        (*this)[index].Attach(unit, ids[static_cast<size_t>(index)]);
}

void CAUHostParamsAdapter::DetachAll() {
    // The elements stay, so references to them remain usable: GetValue then gives 0 and SetValue
    // does nothing.
    for (CAUHostParamAdapter& parameter : *this)
        parameter.Attach(nullptr, 0);
}

} // namespace Quarx::Audio::AUHost
