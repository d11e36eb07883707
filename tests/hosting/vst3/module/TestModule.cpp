// A VST3 plug-in that multiplies its input by a gain, echoes notes an octave higher, and tells its probe everything.

#include "tests/hosting/vst3/module/TestProbe.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Quarx::Testing::VST3;

namespace {

Probe probe;

void ThrowIfAsked(const std::string& call) {
    if (std::ranges::find(probe.settings.throwingCalls, call) != probe.settings.throwingCalls.end())
        throw std::runtime_error(call + " fails as the test asked");
}

void Record(const std::string& entry) {
    probe.journal.push_back(entry);
    ThrowIfAsked(entry);
}

void CopyText(const char* text, char16* destination, int capacity = 128) {
    int index = 0;
    for (; text[index] && index < capacity - 1; ++index)
        destination[index] = static_cast<char16>(text[index]);
    destination[index] = 0;
}

std::string TextOf(const char16* text) {
    std::string result;
    for (; *text; ++text)
        result += static_cast<char>(*text);
    return result;
}

/// The counted base of the module's objects.
class Counted {
public:
    Counted() { ++probe.liveObjects; }
    virtual ~Counted() { --probe.liveObjects; }

    uint32 AddReference() { return ++m_references; }
    uint32 DropReference() {
        const uint32 left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<uint32> m_references = 1;
};

template <class Interface, class Object>
bool Answer(const TUID id, void** object, Object* self) {
    if (std::memcmp(id, Interface::iid.data, 16) != 0)
        return false;
    *object = static_cast<Interface*>(self);
    self->addRef();
    return true;
}

class TestView final : public IPlugView, public Counted {
public:
    TestView() { probe.view = this; }
    ~TestView() override {
        if (probe.view == this)
            probe.view = nullptr;
    }

    tresult queryInterface(const TUID id, void** object) override {
        if (Answer<IPlugView>(id, object, this) || Answer<FUnknown>(id, object, this))
            return kResultOk;
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return AddReference(); }
    uint32 release() override { return DropReference(); }

    tresult isPlatformTypeSupported(FIDString type) override {
        return probe.settings.viewSupported && std::strcmp(type, kPlatformTypeNSView) == 0 ? kResultTrue : kResultFalse;
    }
    tresult attached(void*, FIDString) override {
        Record("attached");
        return probe.settings.viewAttachFails ? kResultFalse : kResultOk;
    }
    tresult removed() override {
        Record("removed");
        return kResultOk;
    }
    tresult onWheel(float) override { return kResultOk; }
    tresult onKeyDown(char16, int16, int16) override { return kResultOk; }
    tresult onKeyUp(char16, int16, int16) override { return kResultOk; }
    tresult getSize(ViewRect* size) override {
        *size = {0, 0, 300, 200};
        return kResultOk;
    }
    tresult onSize(ViewRect*) override { return kResultOk; }
    tresult onFocus(TBool) override { return kResultOk; }
    tresult setFrame(IPlugFrame* frame) override {
        probe.frame = frame;
        return kResultOk;
    }
    tresult canResize() override { return kResultTrue; }
    tresult checkSizeConstraint(ViewRect*) override { return kResultOk; }
};

struct Parameter {
    ParamID id;
    const char* title;
    int32 stepCount;
    double defaultValue;
    UnitID unit;
    int32 flags;
};

std::vector<Parameter> DescribeParameters() {
    const Settings& settings = probe.settings;
    std::vector<Parameter> parameters = {
        {kGain, "Gain", 0, 0.5, kRootUnitId, ParameterInfo::kCanAutomate},
        {kProgram, "Program", std::max(settings.programCount - 1, 0), 0, settings.programUnit,
         settings.programIndex >= 0 ? ParameterInfo::kIsProgramChange : 0},
        {kBypass, "Bypass", 1, 0, kRootUnitId, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass},
        {kHidden, "Hidden", 0, 0.25, kRootUnitId, ParameterInfo::kNoFlags}};
    if (settings.programIndex == 0)
        std::swap(parameters[0], parameters[1]);
    if (!settings.withBypass)
        parameters.erase(parameters.begin() + 2);
    return parameters;
}

int CountChannels(SpeakerArrangement arrangement) {
    return __builtin_popcountll(arrangement);
}

/// Component, audio processor and controller in one class: the role decides which faces it shows.
class TestObject final : public IComponent,
                         public IAudioProcessor,
                         public IEditController,
                         public IConnectionPoint,
                         public IUnitInfo,
                         public Counted {
public:
    enum ERole { kComponentRole, kControllerRole };

    explicit TestObject(ERole role) : m_role(role), m_parameters(DescribeParameters()) {
        for (const Parameter& parameter : m_parameters)
            m_values.push_back(parameter.defaultValue);
        m_inputs.assign(probe.settings.inputBuses, SpeakerArr::kStereo);
        m_outputs.assign(probe.settings.outputBuses, SpeakerArr::kStereo);
    }
    ~TestObject() override {
        if (m_handler)
            m_handler->release();
    }

    const char* Name() const { return m_role == kComponentRole ? "component" : "controller"; }
    bool IsComponent() const { return m_role == kComponentRole; }
    bool IsController() const { return !IsComponent() || probe.settings.singleObject; }

    tresult queryInterface(const TUID id, void** object) override {
        if (Answer<FUnknown>(id, object, static_cast<IComponent*>(this)))
            return kResultOk;
        if (IsComponent() && (Answer<IComponent>(id, object, this) || Answer<IAudioProcessor>(id, object, this) ||
                              Answer<IPluginBase>(id, object, static_cast<IComponent*>(this))))
            return kResultOk;
        if (IsController() && (Answer<IEditController>(id, object, this) || Answer<IUnitInfo>(id, object, this) ||
                               Answer<IPluginBase>(id, object, static_cast<IEditController*>(this))))
            return kResultOk;
        if (Answer<IConnectionPoint>(id, object, this))
            return kResultOk;
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return AddReference(); }
    uint32 release() override { return DropReference(); }

    tresult initialize(FUnknown* context) override {
        Record(std::string("initialize ") + Name());
        IHostApplication* host = nullptr;
        if (context &&
            context->queryInterface(IHostApplication::iid.data, reinterpret_cast<void**>(&host)) == kResultOk) {
            String128 name{};
            host->getName(name);
            Record("host " + TextOf(name));
            host->release();
        }
        return IsComponent() && probe.settings.initializeFails ? kResultFalse : kResultOk;
    }
    tresult terminate() override {
        Record(std::string("terminate ") + Name());
        return kResultOk;
    }

    // Component

    tresult getControllerClassId(TUID classId) override {
        if (probe.settings.hideControllerClass)
            return kResultFalse;
        std::memcpy(classId, kControllerClass.data, 16);
        return kResultOk;
    }
    tresult setIoMode(IoMode) override { return kResultOk; }
    int32 getBusCount(MediaType type, BusDirection direction) override {
        if (type == kEvent)
            return direction == kInput ? 1 : 0;
        if (probe.settings.claimedBuses >= 0)
            return probe.settings.claimedBuses;
        return static_cast<int32>(Buses(direction).size());
    }
    tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& bus) override {
        if (type != kAudio || index < 0 || index >= static_cast<int32>(Buses(direction).size()))
            return kInvalidArgument;
        bus.mediaType = type;
        bus.direction = direction;
        bus.channelCount = CountChannels(Buses(direction)[index]);
        CopyText((std::string(direction == kInput ? "In " : "Out ") + std::to_string(index)).c_str(), bus.name);
        bus.busType = index == 0 ? kMain : kAux;
        bus.flags = index == 0 ? uint32{BusInfo::kDefaultActive} : 0;
        return kResultOk;
    }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }
    tresult activateBus(MediaType, BusDirection direction, int32 index, TBool state) override {
        Record("activateBus " + std::to_string(direction) + " " + std::to_string(index) + " " + std::to_string(state));
        return kResultOk;
    }
    tresult setActive(TBool state) override {
        Record("setActive " + std::to_string(state));
        if (state && probe.settings.activationFails)
            return kResultFalse;
        m_wasActive |= state != 0;
        return kResultOk;
    }
    tresult setState(IBStream* state) override {
        Record(std::string("setState ") + Name());
        return IsComponent() ? ReadValues(state) : ReadHidden(state);
    }
    tresult getState(IBStream* state) override { return IsComponent() ? WriteValues(state) : WriteHidden(state); }

    // Audio processor

    tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                               int32 numOuts) override {
        probe.probedChannels.push_back(numIns > 0 ? CountChannels(inputs[0]) : 0);
        if (numIns != static_cast<int32>(m_inputs.size()) || numOuts != static_cast<int32>(m_outputs.size()))
            return kInvalidArgument;
        for (int32 index = 0; index < numIns + numOuts; ++index) {
            const SpeakerArrangement arrangement = index < numIns ? inputs[index] : outputs[index - numIns];
            if (!(probe.settings.acceptedChannels & (1u << CountChannels(arrangement))))
                return kResultFalse;
        }
        m_inputs.assign(inputs, inputs + numIns);
        m_outputs.assign(outputs, outputs + numOuts);
        return kResultOk;
    }
    tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& arrangement) override {
        if (index < 0 || index >= static_cast<int32>(Buses(direction).size()))
            return kInvalidArgument;
        arrangement = Buses(direction)[index];
        return kResultOk;
    }
    tresult canProcessSampleSize(int32 size) override { return size == kSample32 ? kResultTrue : kResultFalse; }
    uint32 getLatencySamples() override {
        return m_wasActive || !probe.settings.latencyOnceActive ? probe.settings.latency : 0;
    }
    tresult setupProcessing(ProcessSetup& setup) override {
        Record("setupProcessing " + std::to_string(setup.maxSamplesPerBlock) + " " +
               std::to_string(static_cast<int>(setup.sampleRate)));
        const bool refused = probe.settings.largestBlock > 0 && setup.maxSamplesPerBlock > probe.settings.largestBlock;
        return refused ? kResultFalse : kResultOk;
    }
    tresult setProcessing(TBool state) override {
        Record("setProcessing " + std::to_string(state));
        return kResultOk;
    }
    tresult process(ProcessData& data) override;
    uint32 getTailSamples() override { return 7; }

    // Controller

    tresult setComponentState(IBStream* state) override {
        Record("setComponentState");
        return ReadValues(state);
    }
    int32 getParameterCount() override {
        if (probe.settings.claimedParameters >= 0)
            return probe.settings.claimedParameters;
        return static_cast<int32>(m_parameters.size());
    }
    tresult getParameterInfo(int32 index, ParameterInfo& info) override {
        if (index < 0 || index >= static_cast<int32>(m_parameters.size()))
            return kInvalidArgument;
        const Parameter& parameter = m_parameters[index];
        info.id = parameter.id;
        CopyText(parameter.title, info.title);
        CopyText(parameter.title, info.shortTitle);
        CopyText(parameter.id == kGain ? "x" : "", info.units);
        info.stepCount = parameter.stepCount;
        info.defaultNormalizedValue = parameter.defaultValue;
        info.unitId = parameter.unit;
        info.flags = parameter.flags;
        return kResultOk;
    }
    tresult getParamStringByValue(ParamID id, ParamValue value, String128 text) override {
        if (id == kHidden || id == kBypass || Find(id) < 0)
            return kResultFalse;
        char printed[32];
        std::snprintf(printed, sizeof(printed), "%.2f times", normalizedParamToPlain(id, value));
        CopyText(printed, text);
        return kResultOk;
    }
    tresult getParamValueByString(ParamID id, TChar* text, ParamValue& value) override {
        const std::string utf8 = TextOf(text);
        char* end = nullptr;
        const double plain = std::strtod(utf8.c_str(), &end);
        if (Find(id) < 0 || end == utf8.c_str())
            return kResultFalse;
        value = plainParamToNormalized(id, plain);
        return kResultOk;
    }
    ParamValue normalizedParamToPlain(ParamID id, ParamValue value) override { return id == kGain ? 2 * value : value; }
    ParamValue plainParamToNormalized(ParamID id, ParamValue value) override { return id == kGain ? value / 2 : value; }
    ParamValue getParamNormalized(ParamID id) override {
        ThrowIfAsked("getParamNormalized");
        const int index = Find(id);
        return index >= 0 ? m_values[index] : 0;
    }
    tresult setParamNormalized(ParamID id, ParamValue value) override {
        const int index = Find(id);
        if (index < 0)
            return kInvalidArgument;
        m_values[index] = value;
        if (probe.settings.echoEdits && m_handler && id == kGain)
            m_handler->performEdit(id, value);
        return kResultOk;
    }
    tresult setComponentHandler(IComponentHandler* handler) override {
        if (handler)
            handler->addRef();
        if (probe.handler == m_handler)
            probe.handler = handler;
        if (m_handler)
            m_handler->release();
        m_handler = handler;
        return kResultOk;
    }
    IPlugView* createView(FIDString name) override {
        return name && std::strcmp(name, ViewType::kEditor) == 0 ? new TestView : nullptr;
    }

    // Connection

    tresult connect(IConnectionPoint*) override {
        Record(std::string("connect ") + Name());
        return kResultOk;
    }
    tresult disconnect(IConnectionPoint*) override {
        Record(std::string("disconnect ") + Name());
        return kResultOk;
    }
    tresult notify(IMessage*) override { return kResultOk; }

    // Units

    int32 getUnitCount() override { return 1; }
    tresult getUnitInfo(int32 index, UnitInfo& info) override {
        if (index != 0)
            return kInvalidArgument;
        info.id = kRootUnitId;
        info.parentUnitId = kNoParentUnitId;
        CopyText("Root", info.name);
        info.programListId = probe.settings.programCount > 0 ? 7 : kNoProgramListId;
        return kResultOk;
    }
    int32 getProgramListCount() override { return 1; }
    tresult getProgramListInfo(int32 index, ProgramListInfo& info) override {
        if (index != 0)
            return kInvalidArgument;
        info.id = 7;
        CopyText("Factory", info.name);
        info.programCount = probe.settings.programCount;
        return kResultOk;
    }
    tresult getProgramName(ProgramListID, int32 program, String128 name) override {
        CopyText(("Program " + std::to_string(program + 1)).c_str(), name);
        return kResultOk;
    }
    tresult getProgramInfo(ProgramListID, int32, CString, String128) override { return kNotImplemented; }
    tresult hasProgramPitchNames(ProgramListID, int32) override { return kResultFalse; }
    tresult getProgramPitchName(ProgramListID, int32, int16, String128) override { return kResultFalse; }
    UnitID getSelectedUnit() override { return kRootUnitId; }
    tresult selectUnit(UnitID) override { return kResultOk; }
    tresult getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override { return kResultFalse; }
    tresult setUnitProgramData(int32, int32, IBStream*) override { return kNotImplemented; }

private:
    std::vector<SpeakerArrangement>& Buses(BusDirection direction) {
        return direction == kInput ? m_inputs : m_outputs;
    }
    int Find(ParamID id) const {
        for (int index = 0; index < static_cast<int>(m_parameters.size()); ++index) {
            if (m_parameters[index].id == id)
                return index;
        }
        return -1;
    }
    double Value(ParamID id) const {
        const int index = Find(id);
        return index >= 0 ? m_values[index] : 0;
    }

    /// The gain and the bypass, as the component keeps them.
    tresult WriteValues(IBStream* state) {
        double values[2] = {Value(kGain), Value(kBypass)};
        return state->write(values, sizeof(values), nullptr);
    }
    tresult ReadValues(IBStream* state) {
        double values[2] = {};
        int32 read = 0;
        if (!state || state->read(values, sizeof(values), &read) != kResultOk || read != sizeof(values))
            return kResultFalse;
        SetValue(kGain, values[0]);
        SetValue(kBypass, values[1]);
        return kResultOk;
    }
    tresult WriteHidden(IBStream* state) {
        double value = Value(kHidden);
        return state->write(&value, sizeof(value), nullptr);
    }
    tresult ReadHidden(IBStream* state) {
        double value = 0;
        int32 read = 0;
        if (!state || state->read(&value, sizeof(value), &read) != kResultOk || read != sizeof(value))
            return kResultFalse;
        SetValue(kHidden, value);
        return kResultOk;
    }
    void SetValue(ParamID id, double value) {
        if (const int index = Find(id); index >= 0)
            m_values[index] = value;
    }

    ERole m_role;
    std::vector<Parameter> m_parameters;
    std::vector<double> m_values;
    std::vector<SpeakerArrangement> m_inputs;
    std::vector<SpeakerArrangement> m_outputs;
    IComponentHandler* m_handler = nullptr;
    bool m_wasActive = false;
};

tresult TestObject::process(ProcessData& data) {
    Call call{data.numSamples, {}, {}, data.processContext != nullptr, {}};
    if (data.processContext)
        call.context = *data.processContext;
    if (IParameterChanges* changes = data.inputParameterChanges) {
        for (int32 index = 0; index < changes->getParameterCount(); ++index) {
            IParamValueQueue* queue = changes->getParameterData(index);
            for (int32 point = 0; point < queue->getPointCount(); ++point) {
                Change change{queue->getParameterId(), 0, 0};
                queue->getPoint(point, change.offset, change.value);
                call.changes.push_back(change);
                SetValue(change.id, change.value);
                // A program chooses a gain: the first silences, the last leaves the signal as it is.
                if (change.id == kProgram)
                    SetValue(kGain, change.value / 2);
            }
        }
    }
    if (IEventList* events = data.inputEvents) {
        for (int32 index = 0; index < events->getEventCount(); ++index) {
            Event event{};
            events->getEvent(index, event);
            call.notes.push_back(
                {event.type, event.sampleOffset, event.noteOn.channel, event.noteOn.pitch,
                 event.type == Event::kPolyPressureEvent ? event.polyPressure.pressure : event.noteOn.velocity});
            if (event.type == Event::kNoteOnEvent && data.outputEvents) {
                event.noteOn.pitch = static_cast<int16>(event.noteOn.pitch + 12);
                data.outputEvents->addEvent(event);
            }
        }
    }
    probe.calls.push_back(call);

    const float gain = Value(kBypass) > 0.5 ? 1.0f : static_cast<float>(2 * Value(kGain));
    int inputChannel = 0;
    for (int32 bus = 0; bus < data.numOutputs; ++bus) {
        AudioBusBuffers& output = data.outputs[bus];
        for (int32 channel = 0; channel < output.numChannels; ++channel, ++inputChannel) {
            const float* input = nullptr;
            if (bus < data.numInputs && channel < data.inputs[bus].numChannels)
                input = data.inputs[bus].channelBuffers32[channel];
            for (int32 frame = 0; frame < data.numSamples; ++frame)
                output.channelBuffers32[channel][frame] = input ? input[frame] * gain : 0;
        }
    }
    ThrowIfAsked("process");
    return kResultOk;
}

class Factory final : public IPluginFactory2 {
public:
    tresult queryInterface(const TUID id, void** object) override {
        if (Answer<IPluginFactory>(id, object, this) || Answer<FUnknown>(id, object, this) ||
            (probe.settings.factory2 && Answer<IPluginFactory2>(id, object, this)))
            return kResultOk;
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++m_references; }
    uint32 release() override { return --m_references; }

    tresult getFactoryInfo(PFactoryInfo* info) override {
        *info = {};
        std::strcpy(info->vendor, "Factory Vendor");
        return kResultOk;
    }
    int32 countClasses() override {
        if (probe.settings.claimedClasses >= 0)
            return probe.settings.claimedClasses;
        return probe.settings.brokenControllerLast ? 4 : 3;
    }
    tresult getClassInfo(int32 index, PClassInfo* info) override {
        PClassInfo2 full{};
        if (getClassInfo2(index, &full) != kResultOk)
            return kInvalidArgument;
        std::memcpy(info->cid, full.cid, 16);
        info->cardinality = full.cardinality;
        std::memcpy(info->category, full.category, sizeof(info->category));
        std::memcpy(info->name, full.name, sizeof(info->name));
        return kResultOk;
    }
    tresult getClassInfo2(int32 index, PClassInfo2* info) override {
        static const struct {
            const FUID* id;
            const char* category;
            const char* name;
        } classes[] = {{&kEffectClass, kVstAudioEffectClass, "Test Effect"},
                       {&kControllerClass, kVstComponentControllerClass, "Test Controller"},
                       {&kSecondEffectClass, kVstAudioEffectClass, "Second Effect"},
                       {&kBrokenControllerClass, kVstComponentControllerClass, "Broken Controller"}};
        if (index < 0 || index >= countClasses())
            return kInvalidArgument;
        index = std::min(index, static_cast<int32>(std::size(classes)) - 1);
        if (index == 3 && !probe.settings.brokenControllerLast)
            index = 0;
        *info = {};
        std::memcpy(info->cid, classes[index].id->data, 16);
        std::strcpy(info->category, classes[index].category);
        if (index == 0)
            probe.settings.effectName.copy(info->name, sizeof(info->name));
        else
            std::strcpy(info->name, classes[index].name);
        std::strcpy(info->vendor, "Class Vendor");
        std::strcpy(info->version, "1.2.3");
        return kResultOk;
    }
    tresult createInstance(FIDString classId, FIDString interfaceId, void** object) override {
        *object = nullptr;
        const bool effect = kEffectClass.Matches(classId) || kSecondEffectClass.Matches(classId);
        if (!effect && !kControllerClass.Matches(classId))
            return kResultFalse;
        auto* made = new TestObject(effect ? TestObject::kComponentRole : TestObject::kControllerRole);
        const tresult result = made->queryInterface(interfaceId, object);
        made->release();
        return result;
    }

private:
    std::atomic<uint32> m_references = 0;
};

Factory factory;

} // namespace

extern "C" {

__attribute__((visibility("default"))) bool ModuleEntry(void*) {
    Record("ModuleEntry");
    return probe.settings.entryAnswer;
}

__attribute__((visibility("default"))) bool ModuleExit() {
    Record("ModuleExit");
    return true;
}

__attribute__((visibility("default"))) IPluginFactory* GetPluginFactory() {
    factory.addRef();
    return &factory;
}

__attribute__((visibility("default"))) Probe* GetTestProbe() {
    return &probe;
}
}
