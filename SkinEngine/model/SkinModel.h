#pragma once

#include "SkinEngine/model/SkinModelExposure.h"
#include "SkinEngine/model/SkinObject.h"
#include "datamodel/Interfaces.h"
#include "datamodel/objects/CaptureCurve.h"
#include "datamodel/objects/CaptureParam.h"
#include "datamodel/objects/CaptureString.h"
#include "datamodel/objects/CaptureSurface.h"
#include "datamodel/proxies/Proxy.h"
#include "foundation/core/Connection.h"
#include "foundation/core/TextTable.h"
#include "foundation/serialization/Serializable.h"

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>

namespace Quarx::System {
class IThreadInvoker;
class ITimerProvider;
} // namespace Quarx::System

/// The operations that register an object: the name of each, and the type in `Quarx::DataModel` that it takes.
#define QUARX_SKIN_MODEL_ADD_OPERATIONS(ROW)                                                                           \
    ROW(AddCaptureParam, Objects::CCaptureParam)                                                                       \
    ROW(AddDisconnectableParam, TIWrapperOf<DataModel::ICaptureParam>)                                                 \
    ROW(AddRefreshedParam, TICaptureObjectProxy<DataModel::IConstCaptureParam>)                                        \
    ROW(AddParamWithTimerProxy, TICaptureObjectTimerProxy<DataModel::IConstCaptureParam>)                              \
    ROW(AddConstParam, IConstCaptureParam)                                                                             \
    ROW(AddDisconnectableConstParam, TIConstWrapperOf<DataModel::ICaptureParam>)                                       \
    ROW(AddRefreshedConstParam, TIConstCaptureObjectProxy<DataModel::IConstCaptureParam>)                              \
    ROW(AddConstParamWithTimerProxy, TIConstCaptureObjectTimerProxy<DataModel::IConstCaptureParam>)                    \
    ROW(AddCurve, ICaptureCurve)                                                                                       \
    ROW(AddRefreshedCurve, TICaptureObjectProxy<DataModel::IConstCaptureCurve>)                                        \
    ROW(AddCurveWithTimerProxy, TICaptureObjectTimerProxy<DataModel::IConstCaptureCurve>)                              \
    ROW(AddConstCurve, IConstCaptureCurve)                                                                             \
    ROW(AddDisconnectableConstCurve, TIConstWrapperOf<DataModel::ICaptureCurve>)                                       \
    ROW(AddRefreshedConstCurve, TIConstCaptureObjectProxy<DataModel::IConstCaptureCurve>)                              \
    ROW(AddConstCurveWithTimerProxy, TIConstCaptureObjectTimerProxy<DataModel::IConstCaptureCurve>)                    \
    ROW(AddString, ICaptureString)                                                                                     \
    ROW(AddDisconnectableString, TIWrapperOf<DataModel::ICaptureString>)                                               \
    ROW(AddRefreshedString, TICaptureObjectProxy<DataModel::IConstCaptureString>)                                      \
    ROW(AddStringWithTimerProxy, TICaptureObjectTimerProxy<DataModel::IConstCaptureString>)                            \
    ROW(AddConstString, IConstCaptureString)                                                                           \
    ROW(AddDisconnectableConstString, TIConstWrapperOf<DataModel::ICaptureString>)                                     \
    ROW(AddRefreshedConstString, TIConstCaptureObjectProxy<DataModel::IConstCaptureString>)                            \
    ROW(AddConstStringWithTimerProxy, TIConstCaptureObjectTimerProxy<DataModel::IConstCaptureString>)                  \
    ROW(AddSurface, ICaptureSurface)                                                                                   \
    ROW(AddRefreshedSurface, TICaptureObjectProxy<DataModel::IConstCaptureSurface>)                                    \
    ROW(AddSurfaceWithTimerProxy, TICaptureObjectTimerProxy<DataModel::IConstCaptureSurface>)                          \
    ROW(AddConstSurface, IConstCaptureSurface)                                                                         \
    ROW(AddDisconnectableConstSurface, TIConstWrapperOf<DataModel::ICaptureSurface>)                                   \
    ROW(AddRefreshedConstSurface, TIConstCaptureObjectProxy<DataModel::IConstCaptureSurface>)                          \
    ROW(AddConstSurfaceWithTimerProxy, TIConstCaptureObjectTimerProxy<DataModel::IConstCaptureSurface>)                \
    ROW(AddCustomProperty, ICaptureCustomProperty)                                                                     \
    ROW(AddRefreshedCustomProperty, TICaptureObjectProxy<DataModel::IConstCaptureCustomProperty>)                      \
    ROW(AddCustomPropertyWithTimerProxy, TICaptureObjectTimerProxy<DataModel::IConstCaptureCustomProperty>)            \
    ROW(AddConstCustomProperty, IConstCaptureCustomProperty)                                                           \
    ROW(AddRefreshedConstCustomProperty, TIConstCaptureObjectProxy<DataModel::IConstCaptureCustomProperty>)            \
    ROW(AddConstCustomPropertyWithTimerProxy, TIConstCaptureObjectTimerProxy<DataModel::IConstCaptureCustomProperty>)  \
    ROW(AddConstAction, Objects::IConstAction)                                                                         \
    ROW(AddDisconnectableConstAction, Objects::IConstActionWrapper)                                                    \
    ROW(AddCollection, ICollection)                                                                                    \
    ROW(AddConstCollection, IConstCollection)                                                                          \
    ROW(AddGroup, IObjectsGroup)                                                                                       \
    ROW(AddConstGroup, IConstObjectsGroup)

namespace Quarx::AppEngine {

class CModelState;

/// The named objects of one skin, of one model file or of one collection item. It takes no lock and belongs to one
/// thread at a time, the main thread in the editor: [main] below is that thread. It starts switched off; while it is
/// off, its links and triggers hold. An object handed over with `owned` false stays the caller's and must outlive its
/// entry.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable {
public:
    /// [main] Never null. Importers put it before the names of the exposed objects.
    virtual const char* GetId() const = 0;
    /// [main] Copies the text.
    virtual void SetId(const char* id) = 0;

    /// [main] Borrowed, as the model was given it; may be null.
    virtual System::ITimerProvider* GetTimerProvider() const = 0;
    /// [main] Borrowed, as the model was given it; may be null.
    virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

    /// [main] What a widget shows in place of an object that it does not have. They live as long as the model.
    virtual DataModel::ICaptureParam& GetNullParam() = 0;
    /// [main]
    virtual DataModel::ICaptureCurve& GetNullCurve() = 0;
    /// [main]
    virtual DataModel::ICaptureString& GetNullString() = 0;
    /// [main]
    virtual DataModel::ICaptureSurface& GetNullSurface() = 0;
    /// [main]
    virtual DataModel::Objects::IConstAction& GetNullAction() = 0;

    /// [main] Each registers the object under the identifier, and with it the objects derived from it
    /// (DerivedObjects.h), as far as the filter, which may be null, accepts their names. False when a name is taken,
    /// which is logged. Wrappers, collections and groups are disconnected with the model, and proxies are refreshed by
    /// it. An owned object is disconnected and destroyed with the model even when it was filtered out or refused.
#define QUARX_DECLARE_ADD(Name, Type)                                                                                  \
    bool Name(const char* id, DataModel::Type* object, const ISkinModelExposure* filter, bool owned);
    QUARX_SKIN_MODEL_ADD_OPERATIONS(QUARX_DECLARE_ADD)
#undef QUARX_DECLARE_ADD

    /// [main] Heeds no filter. An owned event lives as long as its entry.
    bool AddEventProvider(const char* id, Core::IEventProvider* event, const ISkinModelExposure* filter, bool owned);

    /// [main] The object is paused whenever the model is off, and disconnected with it.
    virtual void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) = 0;
    /// [main] The object is disconnected with the model.
    virtual void AddDisconnectable(Core::IDisconnect* object, bool owned) = 0;
    /// [main] Forgets the object without disconnecting or destroying it.
    virtual void RemoveDisconnectable(Core::IDisconnect* object) = 0;

    /// [main] `Clear` destroys what was handed over, the newest first.
    virtual void AddOwnedObject(Core::IDestroy* object) = 0;

    /// [main] The same for an object of any class. Answers the object, which lives until `Clear`.
    template <class T>
    T& Own(std::unique_ptr<T> object) {
        T& result = *object;
        AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(std::move(object)));
        return result;
    }

    /// [main] Notes that something of this model points at the object `id` of `holder`, which may be this model too.
    /// `release` runs once if that identifier is removed, while the object is still alive. `DisconnectAll` forgets the
    /// binding without running it, so whatever it touches must live until then.
    template <class Release>
    void AddBinding(ISkinModel& holder, const char* id, Release release) {
        KeepBinding(holder.GetRemovalEvent(id), std::function<void()>(std::move(release)));
    }

    /// [main] Keeps a binding made by `AddBinding` until `DisconnectAll`. The bindings of this model to one event run
    /// in the order in which they were made.
    virtual void KeepBinding(Core::IEventProvider& removal, std::function<void()> release) = 0;

    /// [main] Fires once, just before the identifier is next removed from `GetObjects`, and is then destroyed.
    virtual Core::IEventProvider& GetRemovalEvent(const char* id) = 0;

    /// [main] The names that the skin refers to, which are the filter of a build, and the names that it exposes.
    virtual CSkinModelExposure& GetReferencedNames() = 0;
    /// [main]
    virtual CSkinModelExposure& GetExposedNames() = 0;

    /// [main] Switches the updating of every proxy on or off.
    virtual void SetRefreshFlag(bool enable) = 0;

    /// [main] Both borrow the object; null stands for the one registered under the identifier. False, silently, when
    /// there is none or the identifier is listed already. With `second`, its changes fire the second state event too.
    virtual bool AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool second) = 0;
    /// [main]
    virtual bool AddExposedObject(const char* id, Runtime::IDynamicObject* object) = 0;

    /// [main] The model's dictionaries, as long as it lives.
    virtual ISkinDynamicObjectsDictionary& GetObjects() = 0;
    /// [main]
    virtual ISkinDynamicObjectsDictionary& GetPersistentObjects() = 0;
    /// [main]
    virtual ISkinDynamicObjectsDictionary& GetExposedObjects() = 0;
    /// [main]
    virtual const ISkinDynamicObjectsDictionary& GetObjects() const = 0;
    /// [main]
    virtual const ISkinDynamicObjectsDictionary& GetPersistentObjects() const = 0;
    /// [main]
    virtual const ISkinDynamicObjectsDictionary& GetExposedObjects() const = 0;

    /// [main] Takes the identifier out of the three dictionaries, and releases the bindings to it. The object lives on.
    virtual void RemoveObject(const char* id) = 0;

    /// [main] Both fire after a persistent value has changed.
    virtual Core::IEventProvider& GetStateChangedEvent() const = 0;
    /// [main]
    virtual Core::IEventProvider& GetSecondStateChangedEvent() const = 0;

    /// [main] Switches the model off and cuts every link. Look-ups still work.
    virtual void DisconnectAll() = 0;

    /// [main] Disconnects, empties the dictionaries and destroys the owned objects. The two sets of names stay.
    virtual void Clear() = 0;

protected:
    /// [main] Borrows the proxy, which the model refreshes until it is cleared.
    virtual void AddRefreshed(DataModel::IProxyValueUpdate* proxy) = 0;

private:
    template <class T>
    bool Add(const char* id, T* object, const ISkinModelExposure* filter, bool owned);
};

class CSkinModel : public virtual ISkinModel {
public:
    /// [main] All three are borrowed. The log, which may be null, hears of taken and unknown identifiers.
    CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
               Core::IMessageLog* log = nullptr);
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;
    ~CSkinModel() override;

    /// [main] Borrows the log, which may be null, and answers the previous one.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) { return m_objects.SetMessageLog(log); }

    /// [main] Fills the caller's record with the persistent values.
    void GetState(CModelState& state) const;

    /// [main] The model is off meanwhile. Objects that the record lacks return to their defaults unless `keepMissing`.
    void SetState(const CModelState& state, bool keepMissing);

    /// [main] The persistent values, as the object "state". A plain stream without them resets every one.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    bool IsEnabled() const override { return m_enabled; }
    void Enable(bool enable) override;
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

    const char* GetId() const override { return m_id; }
    void SetId(const char* id) override { m_id = id; }
    System::ITimerProvider* GetTimerProvider() const override { return m_timerProvider; }
    System::IThreadInvoker* GetThreadInvoker() const override { return m_threadInvoker; }

    DataModel::ICaptureParam& GetNullParam() override { return m_nullParam; }
    DataModel::ICaptureCurve& GetNullCurve() override { return m_nullCurve; }
    DataModel::ICaptureString& GetNullString() override { return m_nullString; }
    DataModel::ICaptureSurface& GetNullSurface() override { return m_nullSurface; }
    DataModel::Objects::IConstAction& GetNullAction() override { return m_nullAction; }

    void AddPausable(DataModel::IDisconnectAndPause* object, bool owned) override;
    void AddDisconnectable(Core::IDisconnect* object, bool owned) override;
    void RemoveDisconnectable(Core::IDisconnect* object) override { std::erase(m_disconnectables, object); }
    void AddOwnedObject(Core::IDestroy* object) override {
        m_owned.emplace_back(std::unique_ptr<Core::IDestroy>(object));
    }
    void KeepBinding(Core::IEventProvider& removal, std::function<void()> release) override;
    Core::IEventProvider& GetRemovalEvent(const char* id) override;

    CSkinModelExposure& GetReferencedNames() override { return m_referencedNames; }
    CSkinModelExposure& GetExposedNames() override { return m_exposedNames; }
    void SetRefreshFlag(bool enable) override;

    bool AddPersistentObject(const char* id, Runtime::IDynamicObject* object, bool second) override;
    bool AddExposedObject(const char* id, Runtime::IDynamicObject* object) override;
    ISkinDynamicObjectsDictionary& GetObjects() override { return m_objects; }
    ISkinDynamicObjectsDictionary& GetPersistentObjects() override { return m_persistentObjects; }
    ISkinDynamicObjectsDictionary& GetExposedObjects() override { return m_exposedObjects; }
    const ISkinDynamicObjectsDictionary& GetObjects() const override { return m_objects; }
    const ISkinDynamicObjectsDictionary& GetPersistentObjects() const override { return m_persistentObjects; }
    const ISkinDynamicObjectsDictionary& GetExposedObjects() const override { return m_exposedObjects; }
    void RemoveObject(const char* id) override;

    Core::IEventProvider& GetStateChangedEvent() const override { return m_stateChanged; }
    Core::IEventProvider& GetSecondStateChangedEvent() const override { return m_secondStateChanged; }

    void DisconnectAll() override;
    void Clear() override;

protected:
    void AddRefreshed(DataModel::IProxyValueUpdate* proxy) override { m_proxies.push_back(proxy); }

private:
    void DescribePlaceholders();
    void SetAllPaused(bool paused);
    void NotifyStateChanged(bool second);
    void AnnounceRemoval(const char* id);

    System::ITimerProvider* m_timerProvider;
    System::IThreadInvoker* m_threadInvoker;
    Core::CCharString m_id;
    bool m_enabled = false;

    DataModel::Objects::CCaptureParam m_nullParam;
    DataModel::Objects::CCaptureCurve m_nullCurve;
    DataModel::Objects::CCaptureSurface m_nullSurface;
    DataModel::Objects::CCaptureString m_nullString;
    DataModel::Objects::CAction m_nullAction;

    mutable Core::CEventProvider m_stateChanged;
    mutable Core::CEventProvider m_secondStateChanged;
    mutable Core::CEventProvider m_enabledChanged;

    CSkinModelExposure m_referencedNames;
    CSkinModelExposure m_exposedNames;
    CDynamicObjectsDictionary m_objects;
    CDynamicObjectsDictionary m_persistentObjects;
    CDynamicObjectsDictionary m_exposedObjects;

    std::vector<DataModel::IDisconnectAndPause*> m_pausables;
    std::deque<Core::IDisconnect*> m_disconnectables;
    std::vector<DataModel::IProxyValueUpdate*> m_proxies;
    /// What was handed over, in the order of its addition. An object that the model disconnects needs no adapter.
    std::vector<std::variant<std::unique_ptr<Core::IDestroy>, std::unique_ptr<Core::IDisconnect>>> m_owned;

    CoreUtilities::TTextMap<Core::CConnection> m_stateListeners;
    /// By identifier, so that a removal wakes only its own; each event stays where it is, since connections hold it.
    CoreUtilities::TTextTable<std::unique_ptr<Core::CEventProvider>> m_removalEvents;
    /// The bindings to one removal event listen to it together, through one connection: a skin makes one for each
    /// end of every link, and a list may name one object many times, where each listener of an event costs its
    /// removal a look at all of them.
    struct SBindings {
        std::vector<std::function<void()>> releases;
        Core::CConnection connection;
    };
    std::unordered_map<const Core::IEventProvider*, std::unique_ptr<SBindings>> m_bindings;
    Core::CConnection m_removalListener;
};

} // namespace Quarx::AppEngine
