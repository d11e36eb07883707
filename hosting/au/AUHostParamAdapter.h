#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/info/ParamValueToText.h"
#include "datamodel/info/PositionMapper.h"
#include "foundation/core/CharString.h"
#include "foundation/core/Collection.h"
#include "foundation/system/MTEventProvider.h"
#include "platform/au/AUEventListener.h"
#include "platform/au/CoreFoundation.h"

#include <atomic>
#include <memory>

namespace Quarx::Audio::AUHost {

/// [any] One parameter of a hosted unit's global scope as a parameter capture object. Its events fire on the main
/// thread's run loop, after the unit or anybody else changed the value or began or ended a gesture; `SetValue`,
/// `Capture` and `Release` only tell the unit and the event system.
class CAUHostParamAdapter : public virtual DataModel::ICaptureParam {
public:
    /// Describes the parameter of its owner, which it asks for the unit at every use.
    class CAUParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                                public virtual DataModel::Objects::IParamValueToText {
    public:
        explicit CAUParamInfoAdapter(const CAUHostParamAdapter& owner);
        CAUParamInfoAdapter(const CAUParamInfoAdapter&) = delete;
        CAUParamInfoAdapter& operator=(const CAUParamInfoAdapter&) = delete;
        ~CAUParamInfoAdapter() override;

        const char* GetName() const override { return m_name; }
        const char* GetDescription() const override { return m_comment; }
        Core::IEventProvider& GetChangeEventProvider() const override { return m_changed; }
        int GetType() const override { return m_type; }
        const char* GetUnit() const override { return m_unit; }
        const IParamValueToText& GetValueToText() const override { return *this; }
        const DataModel::Objects::IParamPositionMapper& GetPositionMapper() const override { return *m_mapper; }
        double GetMin() const override { return m_minimum; }
        double GetDefault() const override { return m_default; }
        double GetMax() const override { return m_maximum; }

        /// Falls back on the unit's own conversion, and then on the type's format.
        void ToText(double value, char** text) const override;
        bool FromText(const char* text, double* value) const override;
        /// A converter with the same owner, range, type and value strings.
        IParamValueToText* Clone() const override;

        /// Reads the description from the unit. A failing read changes nothing.
        void LoadInfo();

    private:
        bool ValueStringToText(double value, char** text) const;
        bool UnitValueToText(double value, char** text) const;

        const CAUHostParamAdapter& m_owner;
        Core::CCharString m_name;
        Core::CCharString m_unit;
        Core::CCharString m_comment;
        double m_minimum = 0;
        double m_maximum = 0;
        double m_default = 0;
        mutable Core::CEventProvider m_changed;
        std::unique_ptr<DataModel::Objects::IParamPositionMapper> m_mapper;
        int m_type = DataModel::Objects::kParamTypeReal;
        Platform::TRef<Platform::AU::CArray> m_valueStrings;
    };

    CAUHostParamAdapter();
    CAUHostParamAdapter(const CAUHostParamAdapter&) = delete;
    CAUHostParamAdapter& operator=(const CAUHostParamAdapter&) = delete;
    ~CAUHostParamAdapter() override;

    /// [main] Binds the object to the unit's parameter, and follows it; a null unit detaches it.
    void Attach(Platform::AU::AudioUnit unit, Platform::AU::AudioUnitParameterID id);

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    /// 0 while detached.
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    void SetValue(double value) override;
    void Capture() override;
    void Release() override;
    Core::IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }
    bool IsCaptured() const override { return m_captured; }

    Platform::AU::AudioUnit GetUnit() const { return m_unit; }
    Platform::AU::AudioUnitParameterID GetID() const { return m_id; }

private:
    static void OnAUEvent(void* userData, void* object, const Platform::AU::AudioUnitEvent* event,
                          Platform::AU::UInt64 hostTime, Platform::AU::AudioUnitParameterValue value);

    Platform::AU::AudioUnitEvent MakeEvent(Platform::AU::AudioUnitEventType type) const;
    void Notify(Platform::AU::AudioUnitEventType type) const;
    void DisposeListener();

    Platform::AU::AudioUnitParameterID m_id = 0;
    Platform::AU::AudioUnit m_unit = nullptr;
    Platform::AU::AUEventListenerRef m_listener = nullptr;
    mutable System::CMTEventProvider m_valueChanged;
    mutable System::CMTEventProvider m_captureEvent;
    mutable System::CMTEventProvider m_releaseEvent;
    std::atomic<bool> m_captured = false;
    CAUParamInfoAdapter m_info{*this};
};

/// The parameters of a unit's global scope, in the order of its list. The list is read once.
class CAUHostParamsAdapter : public CoreUtilities::TCollection<CAUHostParamAdapter, DataModel::ICaptureParam> {
public:
    /// [main] Empty for a null unit or one whose list cannot be read.
    explicit CAUHostParamsAdapter(Platform::AU::AudioUnit unit);

    /// Detaches every parameter, before the unit closes.
    void DetachAll();
};

} // namespace Quarx::Audio::AUHost
