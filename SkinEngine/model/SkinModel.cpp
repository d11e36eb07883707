/*
 * Keeps the named objects of a skin and governs their registration, switching on and off, saving,
 * restoring, removal and teardown. Changes of persistent objects reach the state events through
 * listeners kept by identifier, and a removal runs the releases bound to that identifier through a
 * one-shot event. Pausables, proxies and disconnectables stand in separate lists that Enable and
 * DisconnectAll walk, while owned objects wait in another until Clear. Callbacks can re-enter the
 * model, and the loops and the order of steps allow for that.
 */
#include "SkinEngine/model/SkinModel.h"

#include "SkinEngine/model/ModelState.h"
#include "foundation/serialization/DataStream.h"

namespace Quarx::AppEngine {

using Runtime::IDynamicObject;

namespace {

constexpr const char* kStateItem = "state";
constexpr const char* kPlaceholderText = "?";

/// Null for an object without a value, such as an action.
Core::IEventProvider* FindChangeEvent(IDynamicObject* object) {
    if (const auto* value = Runtime::QueryInterface<Core::IValueChangedEventProvider>(object))
        return &value->GetValueChangedEvent();
    if (const auto* collection = Runtime::QueryInterface<DataModel::ICollection>(object))
        return &collection->GetCountChangedEvent();
    return nullptr;
}

void DescribePlaceholder(DataModel::IObjectInfo& info, const char* comment) {
    info.SetName(kPlaceholderText);
    info.SetComment(comment);
}

/// Visits also what a visit appends, and stops when a visit empties the list.
template <class T, class Visit>
void VisitLive(const std::vector<T*>& objects, Visit visit) {
    for (size_t index = 0; index < objects.size(); ++index)
        visit(*objects[index]);
}

} // namespace

// The listener catches entries removed through the dictionary itself. As the last member, it is
// connected after the event table exists and cut before that table goes.
CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_timerProvider(timerProvider), m_threadInvoker(threadInvoker), m_objects(log),
      m_removalListener(m_objects.GetEntryRemovedEvent(), [this](const auto& entry) { AnnounceRemoval(entry.id); }) {
    DescribePlaceholders();
}

// The qualified call needs no virtual dispatch and runs while every member still exists, since
// destructors of owned objects may call the model.
CSkinModel::~CSkinModel() {
    CSkinModel::Clear();
}

void CSkinModel::DescribePlaceholders() {
    using namespace DataModel::Objects;
    const CParamInfo unknown(kParamTypeReal, 0, 0, 0, kPlaceholderText, kPlaceholderText);
    m_nullParam.GetInfo().CopyFrom(unknown);
    m_nullCurve.GetInfo().CopyFrom(CCurveInfo("", "", unknown, unknown));
    m_nullSurface.GetInfo().CopyFrom(CSurfaceInfo("", "", unknown, unknown, unknown));
    m_nullString.SetValue(kPlaceholderText);

    DescribePlaceholder(m_nullParam.GetInfo(), "Parameter not found");
    DescribePlaceholder(m_nullCurve.GetInfo(), "Curve not found");
    DescribePlaceholder(m_nullSurface.GetInfo(), "Surface not found");
    DescribePlaceholder(m_nullString.GetInfo(), "String not found");
    DescribePlaceholder(m_nullAction.GetInfo(), "Action not found");
}

void CSkinModel::GetState(CModelState& state) const {
    FillModelState(state, m_persistentObjects);
}

void CSkinModel::SetState(const CModelState& state, bool keepMissing) {
    const bool wasEnabled = IsEnabled();
    Enable(false);
    ApplyModelState(state, m_persistentObjects, keepMissing);
    if (wasEnabled)
        Enable(true);
}

bool CSkinModel::SerializeTo(Serialization::IWriteDataStream& stream) const {
    CModelState state;
    GetState(state);
    return stream.WriteObject(kStateItem, state);
}

// A difference stream starts from the present values, a plain one from nothing. With a at 1 and b
// at 2, a stream holding only b as 5 gives 1 and 5 as a difference, but the default of a and 5
// when plain. The state is applied even when reading fails, so false does not mean an unchanged
// model.
bool CSkinModel::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool isDifference = stream.HasChanged();
    CModelState state;
    if (isDifference)
        GetState(state);
    CPlacedModelStateReader reader(state, m_persistentObjects);
    const bool read = stream.ReadObject(kStateItem, reader);
    if (!read && !isDifference)
        state.Clear();
    SetState(state, isDifference);
    return read;
}

// Switching on refreshes the proxies and resumes the pausables before the flag and the event;
// switching off notifies first and pauses last. A pausable added during the refresh is still
// paused by AddPausable, then resumed by the walk that follows.
void CSkinModel::Enable(bool enable) {
    if (enable == m_enabled)
        return;
    if (enable) {
        VisitLive(m_proxies, [](auto& proxy) { proxy.UpdateValue(); });
        SetAllPaused(false);
    }
    m_enabled = enable;
    m_enabledChanged.Notify();
    // A listener may have switched the model on again.
    if (!enable && !m_enabled)
        SetAllPaused(true);
}

void CSkinModel::SetAllPaused(bool paused) {
    VisitLive(m_pausables, [paused](auto& pausable) { pausable.SetPaused(paused); });
}

void CSkinModel::SetRefreshFlag(bool enable) {
    VisitLive(m_proxies, [enable](auto& proxy) { proxy.EnableUpdate(enable); });
}

// An object that joins while the model is off must start paused, because Enable returns early when
// the state is unchanged. DisconnectAll walks this list too.
void CSkinModel::AddPausable(DataModel::IDisconnectAndPause* object, bool owned) {
    if (!m_enabled)
        object->SetPaused(true);
    m_pausables.push_back(object);
    if (owned)
        m_owned.emplace_back(std::unique_ptr<Core::IDisconnect>(object));
}

void CSkinModel::AddDisconnectable(Core::IDisconnect* object, bool owned) {
    m_disconnectables.push_back(object);
    if (owned)
        m_owned.emplace_back(std::unique_ptr<Core::IDisconnect>(object));
}

void CSkinModel::KeepBinding(Core::IEventProvider& removal, std::function<void()> release) {
    std::unique_ptr<SBindings>& bindings = m_bindings[&removal];
    // An event that fired is gone, and another may have its address since.
    if (!bindings || !bindings->connection.IsConnected()) {
        bindings = std::make_unique<SBindings>();
        // The captured reference stays valid when the map grows, because the record lives on the
        // heap.
        bindings->connection = Core::CConnection(removal, [&releases = bindings->releases] {
            // The list is emptied before the run, so no release runs twice or alters the list
            // being walked.
            for (const auto& runRelease : std::exchange(releases, {}))
                runRelease();
        });
    }
    bindings->releases.push_back(std::move(release));
}

// Makes the event on the first request, even if no object has the identifier yet; null counts as
// the empty identifier.
Core::IEventProvider& CSkinModel::GetRemovalEvent(const char* id) {
    id = id ? id : "";
    if (const auto* event = m_removalEvents.Find(id))
        return **event;
    return *m_removalEvents.TryEmplace(id, std::make_unique<Core::CEventProvider>()).first.second;
}

// Extract takes the event out before it fires, so a second announcement finds nothing, and a
// request made meanwhile gets a fresh event.
void CSkinModel::AnnounceRemoval(const char* id) {
    if (const auto event = m_removalEvents.Extract(id ? id : ""))
        (*event)->Notify();
}

bool CSkinModel::AddPersistentObject(const char* id, IDynamicObject* object, bool second) {
    object = object ? object : m_objects.FindObject(id);
    if (!object || !m_persistentObjects.AddEntry(id, object, false))
        return false;
    // Reached only for a new entry, so a duplicate identifier leaves the first listener in place.
    if (Core::IEventProvider* event = FindChangeEvent(object))
        m_stateListeners[id] = {*event, [this, second] { NotifyStateChanged(second); }};
    return true;
}

void CSkinModel::NotifyStateChanged(bool second) {
    m_stateChanged.Notify();
    if (second)
        m_secondStateChanged.Notify();
}

bool CSkinModel::AddExposedObject(const char* id, IDynamicObject* object) {
    object = object ? object : m_objects.FindObject(id);
    return object && m_exposedObjects.AddEntry(id, object, false);
}

void CSkinModel::RemoveObject(const char* id) {
    const Core::CCharString key = id; // the caller's text may belong to one of the entries
    m_stateListeners.erase(key);
    m_exposedObjects.RemoveEntry(key);
    m_persistentObjects.RemoveEntry(key);
    // Not left to the dictionary's event, which skips its listener when one release causes another removal.
    if (m_objects.FindObject(key))
        AnnounceRemoval(key);
    m_objects.RemoveEntry(key);
}

void CSkinModel::DisconnectAll() {
    Enable(false);
    // Dropped before the disconnecting, so that values changing meanwhile raise no state event.
    m_stateListeners.clear();
    m_bindings.clear();
    // Each object leaves the list before its Disconnect, which may add or remove others.
    while (!m_disconnectables.empty()) {
        Core::IDisconnect* const object = m_disconnectables.front();
        m_disconnectables.pop_front();
        object->Disconnect();
    }
    for (DataModel::IDisconnectAndPause* pausable : std::exchange(m_pausables, {}))
        pausable->Disconnect();
    m_proxies.clear();
}

void CSkinModel::Clear() {
    DisconnectAll();
    // The entries go before the owned objects that they may point to.
    m_exposedObjects.Clear();
    m_persistentObjects.Clear();
    m_objects.Clear();
    while (!m_owned.empty()) {
        // Taken out first: a destructor may come back to the model.
        const auto newest = std::move(m_owned.back());
        // The object dies at the end of the round, after its slot is gone; whatever its destructor
        // hands over is taken next.
        m_owned.pop_back();
    }
}

} // namespace Quarx::AppEngine
