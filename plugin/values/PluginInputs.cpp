/*
 * Gathers the values that steer a filter and hands what changed to whoever runs it. Parameters
 * travel without the lock: each change raises a counter, and the collector compares it with the
 * count it last went by before it reads a value. Strings, curves, surfaces and custom properties
 * share one lock, which the collector may merely try, so that a busy thread delays the objects and
 * not the collector. What is collected goes into a pending set, whose dirty flags tell the filter
 * where to look.
 */
#include "plugin/values/PluginInputs.h"

#include "datamodel/Helpers.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "datamodel/info/EnumToText.h"
#include "datamodel/info/ParamType.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::Objects;
using Runtime::QueryInterface;

// Call with the factories' lock held. Asking for the change mark also clears it, so each change is
// handed over once.
bool CollectItems(auto& factories, auto& items, DSP::IDirtyFlags& flags) {
    bool changed = false;
    for (int index = 0; index < factories.GetCount(); ++index) {
        if (!factories[index].ClearChanged())
            continue;
        items.SetValue(index, *factories[index].GetItem());
        flags[index].SetDirty();
        changed = true;
    }
    return changed;
}

/// The very value that the filter sees, not a copy.
auto HoldValue(TInputFactoryOf<DataModel::ICaptureCustomProperty>& factory) {
    // The lock covers only the taking of the reference. The count then keeps the item alive, even
    // if another thread replaces it in the factory.
    const Core::CAutoLock lock(factory);
    return Core::RefCountItemPtr<const IDynamicPropertyValue&>(factory.GetItem());
}

} // namespace

// The order of the members matters: the parameters of our own are made from the finished
// descriptions, and the test for objects counts the four collections, so these are declared before
// what reads them.
CPluginInputs::CPluginInputs(const DSP::IFilter& filter)
    : m_paramInfos(DescribeParams(filter)), m_strings(filter.GetStringInfos(), &m_lock),
      m_curves(filter.GetCurveInfos(), &m_lock), m_surfaces(filter.GetSurfaceInfos(), &m_lock),
      m_customProperties(filter.GetCustomPropertyInfos(), &m_lock),
      m_hasObjects(m_strings.GetCount() + m_curves.GetCount() + m_surfaces.GetCount() + m_customProperties.GetCount() >
                   0) {
    ListenToParams();
}

CPluginInputs::ParamInfos CPluginInputs::DescribeParams(const DSP::IFilter& filter) {
    ParamInfos infos;
    // Goes in first, which shifts the filter's parameters by one: its parameter 0 is number 1
    // here.
    infos.Append(std::make_unique<CParamInfo>(kParamTypeBoolean, 0, 1, 0, "Bypass", "", "Lets the audio pass untouched",
                                              new CEnumToText("Off;On")));
    for (const IConstParamInfo& info : filter.GetParamInfos())
        infos.Append(std::make_unique<CParamInfo>(info));
    return infos;
}

void CPluginInputs::ConnectParams(IInputParams* params) {
    // The previous set is read once more below, so it must still exist when another takes its
    // place.
    const IInputParams& previous = *std::exchange(m_params, params ? params : &m_ownParams);
    ListenToParams();
    for (int index = 0; index < m_paramInfos.GetCount(); ++index)
        GetParams()[index].SetValue(previous[index].GetValue());
}

// The count goes up after the value is stored, so a collector that sees it up reads the new value.
void CPluginInputs::ListenToParams() {
    m_paramConnections.clear();
    m_paramConnections.reserve(GetParams().GetCount());
    for (int index = 0; index < GetParams().GetCount(); ++index) {
        m_paramConnections.emplace_back(GetParams()[index].GetValueChangedEvent(), [this] {
            m_paramChanges.fetch_add(1, std::memory_order_seq_cst);
            if (m_changeCommand)
                m_changeCommand->Execute();
        });
    }
    // Counts as a change although no value was set, because the new set may differ from what was
    // last collected.
    m_paramChanges.fetch_add(1, std::memory_order_seq_cst);
}

void CPluginInputs::SetFilterParams(const DSP::IConstParamsValues& values) {
    for (int index = 0; kFirstFilterParam + index < m_paramInfos.GetCount(); ++index) {
        const IConstParamInfo& info = m_paramInfos[kFirstFilterParam + index];
        // With two values for three filter parameters, the third takes its default; surplus values
        // are never read.
        const double value = index < values.GetCount() ? values[index] : info.GetDefault();
        const double limited = DataModel::ClampToRange(value, info.GetMin(), info.GetMax());
        GetParams()[kFirstFilterParam + index].SetValue(
            SnapParamValue(limited, info.GetMin(), info.GetMax(), info.GetType()));
    }
}

bool CPluginInputs::CollectChanges(DSP::IFilterProperties& pending, bool wait) {
    // Comes before the lock is tried, so that parameter changes get through even while the objects
    // are in use.
    bool changed = CollectParams(pending, wait);
    if (!HasObjects())
        return changed;
    if (wait)
        m_lock.Lock();
    else if (!m_lock.TryLock())
        return changed;
    // Unlike `||`, this form collects the objects even when a parameter has already changed.
    changed |= CollectObjects(pending);
    m_lock.Unlock();
    return changed;
}

bool CPluginInputs::CollectParams(DSP::IFilterProperties& pending, bool always) {
    // The count is read before the values. If it is 7 here and a parameter is set during the loop,
    // it becomes 8 while 7 is stored as collected, so the next call reads the values again.
    // Reading it after the loop could lose that change.
    const uint64_t changes = m_paramChanges.load(std::memory_order_acquire);
    const uint64_t collected = m_collectedParamChanges.load(std::memory_order_relaxed);
    m_collectedParamChanges.store(changes, std::memory_order_relaxed);
    if (collected == changes && !always)
        return false;
    auto& values = pending.GetParamsValues();
    bool changed = false;
    for (int index = 0; index < values.GetCount(); ++index) {
        const double value = GetParams()[kFirstFilterParam + index].GetValue();
        // Compared with the set itself, so a parameter that was moved and put back between two
        // calls raises no flag.
        if (!DataModel::Differs(value, values[index]))
            continue;
        values.SetValue(index, value);
        pending.GetDirtyFlags(DSP::kParams)[index].SetDirty();
        changed = true;
    }
    return changed;
}

bool CPluginInputs::CollectObjects(DSP::IFilterProperties& pending) {
    bool changed = CollectItems(m_strings, pending.GetStrings(), pending.GetDirtyFlags(DSP::kStrings));
    changed |= CollectItems(m_curves, pending.GetCurves(), pending.GetDirtyFlags(DSP::kCurves));
    changed |= CollectItems(m_surfaces, pending.GetSurfaces(), pending.GetDirtyFlags(DSP::kSurfaces));
    changed |= CollectItems(m_customProperties, pending.GetCustomPropertyValues(),
                            pending.GetDirtyFlags(DSP::kCustomProperties));
    return changed;
}

void CPluginInputs::ApplyAudioSettings(const DSP::CAudioInitSettings& settings) {
    for (auto& factory : m_customProperties) {
        const auto item = HoldValue(factory);
        // Values that take neither interface are left alone, which spares them a needless copy and
        // replacement.
        if (!QueryInterface<DSP::ISampleRate>(&item->Get()) && !QueryInterface<DSP::IAudioInit>(&item->Get()))
            continue;
        // The filter may be using the present value, so the settings go into a copy, which then
        // replaces it.
        auto value = Core::CopyValue(item->Get());
        ApplyAudioInitSettings(*value, settings);
        factory.AdoptValue(std::move(value));
    }
}

void CPluginInputs::MakeCallerOwnerThread() {
    for (auto& factory : m_customProperties)
        factory.SetOwnerThread(System::CThread::GetCurrentThreadId());
}

void CPluginInputs::ReleaseUnusedItems() {
    m_strings.ReleaseUnusedItems();
    m_curves.ReleaseUnusedItems();
    m_surfaces.ReleaseUnusedItems();
    m_customProperties.ReleaseUnusedItems();
}

void CPluginInputs::Shutdown() {
    for (auto& factory : m_customProperties) {
        factory.ClearOwnerThread();
        const auto item = HoldValue(factory);
        // The connections belong to the value in use, so this one is changed in place; a copy
        // would leave it connected.
        auto* value = const_cast<IDynamicPropertyValue*>(&item->Get());
        if (auto* preferences = QueryInterface<IPreferencesConnect>(value))
            preferences->DisconnectPreferences();
        if (auto* metadata = QueryInterface<IMetadataConnect>(value))
            metadata->DisconnectAudioInitConfig();
    }
    // Stands after the loop, where the references held for each factory are gone and no longer
    // keep an item in use.
    ReleaseUnusedItems();
}

// Hands out plain pointers to members, so the connections must not be used after the inputs are
// gone.
void CPluginInputs::OfferTo(CGUIConnections& connections) {
    connections.inputStrings = &m_strings;
    connections.inputCurves = &m_curves;
    connections.inputSurfaces = &m_surfaces;
    connections.inputCustomProperties = &m_customProperties;
}

} // namespace Quarx::Audio::Plugin
