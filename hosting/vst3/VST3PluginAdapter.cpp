/*
 * Holds a loaded plug-in together: module, component, controller, processor, editor, handler and
 * presets. The constructor connects component and controller, hands the component's state over,
 * and then builds the parts that depend on them; Close takes them apart in an order that keeps the
 * code loaded until the plug-in's objects are let go. State is stored as two byte items, one from
 * the component and one from the controller, beside a version and the bypass flag. Closing, saving
 * and restoring run under a watch that is given the plug-in's name.
 */
#include "hosting/vst3/VST3PluginAdapter.h"

#include "hosting/log/HostingLog.h"
#include "hosting/values/RestoredState.h"
#include "hosting/vst3/VST3Bounds.h"
#include "hosting/vst3/VST3ComponentHandler.h"
#include "hosting/vst3/VST3EditorAdapter.h"
#include "hosting/vst3/VST3HostApplication.h"
#include "hosting/vst3/VST3StateData.h"
#include "platform/vst3/Guard.h"
#include "platform/vst3/MemoryStream.h"
#include "platform/vst3/StringConvert.h"

#include <utility>
#include <vector>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace StateItems;

namespace {

constexpr std::int32_t kStateVersion = 1;

/// What the object wrote into a stream of its own; nothing when it refused.
template <class Object>
TPtr<MemoryStream> GetStateOf(Object& object) {
    // The stream comes back positioned where the object stopped writing, so whoever reads from it
    // must first seek to the start.
    TPtr<MemoryStream> stream(new MemoryStream);
    if (CallPlugin(&object, &Object::getState, stream.Get()) != kResultOk)
        stream.Reset();
    return stream;
}

bool WriteStream(Serialization::IWriteDataStream& stream, const char* name, const MemoryStream& state) {
    return stream.WriteData(name, state.getData(), static_cast<unsigned int>(state.getSize()));
}

/// An item of bytes, read as a whole.
class CReadBytes {
public:
    // Filling the bytes also yields the outcome. This needs m_bytes to be declared before m_item,
    // since members are initialized in the order of their declaration.
    CReadBytes(const Serialization::IReadDataStream& stream, const char* name)
        : m_item(PluginHost::ReadStoredBytes(stream, name, m_bytes)) {}

    bool WasRead() const { return m_item == PluginHost::EStoredBytes::kRead; }
    // A missing item is neither read nor unreadable, which lets ReadState tell an absent chunk
    // from a damaged one.
    bool IsUnreadable() const { return m_item == PluginHost::EStoredBytes::kUnreadable; }
    /// Borrows the bytes; null for a missing or empty item.
    TPtr<MemoryStream> MakeStream() const {
        // The stream must not outlive this object, which owns the bytes. An item of zero bytes
        // counts as read but gives no stream.
        const auto size = static_cast<int64>(m_bytes.size());
        return TPtr<MemoryStream>(WasRead() && size > 0 ? new MemoryStream(m_bytes.data(), size) : nullptr);
    }

private:
    std::vector<unsigned char> m_bytes;
    PluginHost::EStoredBytes m_item;
};

} // namespace

CVST3PluginAdapter::CVST3PluginAdapter(std::unique_ptr<CVST3Module> module, IComponent* component,
                                       Vst::IAudioProcessor* processor, IEditController* controller,
                                       std::unique_ptr<CVST3HostApplication> host,
                                       const DSP::IConstFilterProductInfo& productInfo)
    : m_productInfo("", "", "", "", "", productInfo.GetCategory()), m_module(std::move(module)),
      m_component(TPtr<IComponent>::Share(component)), m_controller(TPtr<IEditController>::Share(controller)),
      m_host(std::move(host)) {
    if (m_controller) {
        // The connection is made first, so the two halves can already exchange messages while the
        // state is handed over. The state goes before the processor is made, so that values read
        // from the controller match the component.
        Connect(true);
        TransferComponentState();
    }
    m_processor = std::make_unique<CVST3AudioProcessor>(processor, component, controller);
    m_productInfo.CopyFrom(productInfo);
    m_processor->SetLogName(m_productInfo.GetName());
    if (m_controller) {
        // The handler passes edits to the processor's parameters and so can be made only after the
        // processor. It is set before the view is created and before the presets, which take it as
        // well.
        m_handler = TPtr<CVST3ComponentHandler>(new CVST3ComponentHandler(&m_processor->GetParamsAdapter()));
        CallPlugin(m_controller, &IEditController::setComponentHandler, m_handler.Get());
        CreateEditor();
    }
    BuildPresets();
    // Nothing after this point makes objects from the factory.
    m_module->ReleaseFactory();
}

CVST3PluginAdapter::~CVST3PluginAdapter() {
    // The teardown is explicit because the order in which members are destroyed would not give the
    // calls and the sequence that the plug-in needs.
    PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it was closed", [this] {
        Close();
        return true;
    });
}

void CVST3PluginAdapter::Close() {
    // Disconnecting calls both halves, so it comes before either is terminated.
    if (m_controller)
        Connect(false);
    m_processor->ReleaseInterfaces();
    // The view came from the controller and must be let go before the controller ends. The window
    // may still hold the editor object, which then does nothing.
    if (m_editor)
        m_editor->Detach();
    // The handler points to parameters that belong to the processor. It is cut off from them
    // first, since the plug-in may still hold the handler.
    if (m_handler)
        m_handler->Detach();
    if (m_controller) {
        CallPlugin(m_controller, &IEditController::setComponentHandler, nullptr);
        CallPlugin(m_controller, &IEditController::terminate);
        m_controller.Reset();
    }
    // Terminated after the controller, and released before the module, whose code its last calls
    // need.
    CallPlugin(m_component, &IComponent::terminate);
    m_component.Reset();
    m_module.reset();
    // These are the host's own objects, so they can outlast the plug-in's code. The host object
    // goes last, as the plug-in was given a pointer to it at initialization.
    m_handler.Reset();
    m_editor.Reset();
    m_processor.reset();
    m_host.reset();
}

Plugin::IPluginEditor* CVST3PluginAdapter::GetEditor() {
    return m_editor.Get();
}

void CVST3PluginAdapter::Connect(bool connect) {
    // Both interfaces are fetched before either is called, so a plug-in that offers only one of
    // them is left alone and not half connected.
    TPtr<IConnectionPoint> controllerPoint{QueryInterface<IConnectionPoint>(m_controller.Get())};
    if (!controllerPoint)
        return;
    TPtr<IConnectionPoint> componentPoint{QueryInterface<IConnectionPoint>(m_component.Get())};
    if (!componentPoint)
        return;
    // Both methods have the same signature, so one pointer serves for either direction, and each
    // side is told of the other.
    const auto method = connect ? &IConnectionPoint::connect : &IConnectionPoint::disconnect;
    CallPlugin(controllerPoint.Get(), method, componentPoint.Get());
    CallPlugin(componentPoint.Get(), method, controllerPoint.Get());
}

void CVST3PluginAdapter::TransferComponentState() {
    TPtr<MemoryStream> state = GetStateOf(*m_component);
    // After the component wrote, say, 100 bytes, the stream stands at 100, and a controller
    // reading from there would find nothing.
    if (state && state->seek(0, IBStream::kIBSeekSet, nullptr) == kResultOk)
        CallPlugin(m_controller, &IEditController::setComponentState, state.Get());
}

void CVST3PluginAdapter::CreateEditor() {
    // The new view arrives with a reference that this pointer takes over. The editor adds its own,
    // and a view that does not support the platform is let go here, leaving no editor.
    TPtr<IPlugView> view(
        AskPlugin(static_cast<IPlugView*>(nullptr), m_controller, &IEditController::createView, ViewType::kEditor));
    if (CVST3EditorAdapter::SupportsView(view.Get()))
        m_editor = TPtr<CVST3EditorAdapter>(new CVST3EditorAdapter(view.Get()));
}

// State

bool CVST3PluginAdapter::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it gave its state",
                                        [&] { return WriteState(stream); });
}

bool CVST3PluginAdapter::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return PluginHost::WatchPluginCalls(m_productInfo.GetName(), "while it took its stored state",
                                        [&] { return ReadState(stream); });
}

bool CVST3PluginAdapter::WriteState(Serialization::IWriteDataStream& stream) const {
    // The results are gathered with &=, which does not stop at a failure: later items are still
    // written, and the answer is false.
    bool written = stream.WriteInt(kVersion, kStateVersion);
    written &= stream.WriteBool(kBypassed, m_processor->IsBypassed());
    if (m_component) {
        const TPtr<MemoryStream> state = GetStateOf(*m_component);
        // The component must give its state for the whole to count as written.
        written &= state && WriteStream(stream, kChunk, *state);
    } else {
        written = false;
    }
    if (m_controller) {
        // A controller that refuses to give a state is no failure; one whose state cannot be
        // stored is.
        if (const TPtr<MemoryStream> state = GetStateOf(*m_controller))
            written &= WriteStream(stream, kControllerChunk, *state);
    }
    return written;
}

bool CVST3PluginAdapter::ReadState(const Serialization::IReadDataStream& stream) {
    std::int32_t version = 0;
    const bool versionRead = stream.ReadInt(kVersion, version);
    bool bypassed = m_processor->IsBypassed();
    const bool bypassRead = stream.ReadBool(kBypassed, bypassed);
    if (bypassRead)
        m_processor->SetBypass(bypassed);

    // Both chunks are read before either is given to the plug-in, so that an unreadable second one
    // is noticed before the first has changed anything in it.
    const CReadBytes chunk(stream, kChunk);
    const CReadBytes controllerChunk(stream, kControllerChunk);
    // The two chunks are one state: half of it would leave the controller at odds with the component.
    for (const auto& [item, name] : {std::pair{&chunk, kChunk}, {&controllerChunk, kControllerChunk}}) {
        if (item->IsUnreadable()) {
            PluginHost::ReportRestoredState(m_productInfo.GetName(), PluginHost::DescribeUnreadableItem(name));
            return false;
        }
    }
    if (const TPtr<MemoryStream> state = chunk.MakeStream(); state && m_component) {
        CallPlugin(m_component, &IComponent::setState, state.Get());
        // The component has read the stream to some point, so it is rewound for the controller,
        // which gets the same bytes.
        if (m_controller && state->seek(0, IBStream::kIBSeekSet, nullptr) == kResultOk)
            CallPlugin(m_controller, &IEditController::setComponentState, state.Get());
    }
    if (m_controller) {
        // The controller's own state comes after the component's, so what it sets there is not
        // overwritten by setComponentState.
        if (const TPtr<MemoryStream> state = controllerChunk.MakeStream())
            CallPlugin(m_controller, &IEditController::setState, state.Get());
    }
    // The controller now tells other values, which the processor must neither miss nor send again.
    m_processor->RefreshParamValues();
    // The controller's chunk is not asked for, since WriteState may leave it out. An empty
    // component chunk still counts as read, though the component was told nothing.
    return (versionRead && bypassRead && chunk.WasRead()) || stream.HasChanged();
}

// Presets

int CVST3PluginAdapter::FindProgramChangeParameter(ParamID& id) const {
    const int32 count =
        BoundCount(AskPlugin(int32{0}, m_controller, &IEditController::getParameterCount), kMaxParameters);
    for (int32 index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (CallPlugin(m_controller, &IEditController::getParameterInfo, index, info) != kResultOk)
            continue;
        // Only the root unit counts, as BuildPresets uses only the root unit's program list. The
        // id is left untouched when -1 is answered.
        if ((info.flags & ParameterInfo::kIsProgramChange) && info.unitId == kRootUnitId) {
            id = info.id;
            return index;
        }
    }
    return -1;
}

// Follows a chain: the program change parameter, the root unit, its program list, that list's
// length and then the names. If one link is missing, no presets are added.
void CVST3PluginAdapter::BuildPresets() {
    if (!m_controller)
        return;
    ParamID parameterId = 0;
    if (FindProgramChangeParameter(parameterId) < 0)
        return;
    TPtr<IUnitInfo> units{QueryInterface<IUnitInfo>(m_controller.Get())};
    if (!units)
        return;

    ProgramListID listId = kNoProgramListId;
    const int32 unitCount = BoundCount(AskPlugin(int32{0}, units.Get(), &IUnitInfo::getUnitCount), kMaxUnits);
    for (int32 index = 0; index < unitCount; ++index) {
        UnitInfo unit{};
        if (CallPlugin(units.Get(), &IUnitInfo::getUnitInfo, index, unit) == kResultOk && unit.id == kRootUnitId) {
            listId = unit.programListId;
            break;
        }
    }
    if (listId == kNoProgramListId)
        return;

    // Stays -1 when no list has the wanted id, and the loop over the programs then does not run.
    int32 programs = -1;
    const int32 listCount =
        BoundCount(AskPlugin(int32{0}, units.Get(), &IUnitInfo::getProgramListCount), kMaxProgramLists);
    for (int32 index = 0; index < listCount; ++index) {
        ProgramListInfo list{};
        if (CallPlugin(units.Get(), &IUnitInfo::getProgramListInfo, index, list) == kResultOk && list.id == listId) {
            programs = BoundCount(list.programCount, kMaxPrograms);
            break;
        }
    }
    for (int32 program = 0; program < programs; ++program) {
        // Cleared for each program, so a refused name does not repeat the one before.
        String128 name{};
        CallPlugin(units.Get(), &IUnitInfo::getProgramName, listId, program, name);
        // Spreads the programs evenly over the parameter's range: five give 0, 0.25, 0.5, 0.75 and
        // 1. A single program gets 0, since the divisor would be zero.
        const double value = programs >= 2 ? static_cast<double>(program) / (programs - 1) : 0;
        m_presets.Append(CVST3Preset(static_cast<int32>(parameterId), value, m_controller.Get(), m_handler.Get(),
                                     ToUTF8(name).c_str()));
    }
}

} // namespace Quarx::Audio::VST3Host
