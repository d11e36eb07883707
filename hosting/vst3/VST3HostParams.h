#pragma once

#include "datamodel/CaptureObject.h"
#include "foundation/core/Vector.h"
#include "foundation/system/MTEventProvider.h"
#include "platform/vst3/Controller.h"
#include "platform/vst3/RefCounted.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

namespace Quarx::Audio::VST3Host {

class CVST3HostParamsAdapter;

/// One parameter of a hosted plug-in as a capture object. Its value is the plug-in's plain value; the controller does
/// every conversion. Notifications may come on any thread: from `SetValue`'s and from the one on which the plug-in
/// reports an edit.
class CVST3HostParamAdapter final : public virtual DataModel::ICaptureParam {
public:
    CVST3HostParamAdapter();
    CVST3HostParamAdapter(const CVST3HostParamAdapter&) = delete;
    CVST3HostParamAdapter& operator=(const CVST3HostParamAdapter&) = delete;
    ~CVST3HostParamAdapter() override;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    /// 0 once detached.
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_description; }
    /// Tells the plug-in and notifies, unless the value is the plug-in's already.
    void SetValue(double value) override;
    /// Tells the plug-in without comparing or notifying.
    void SetValueSilently(double value);

    void Capture() override;
    void Release() override;
    bool IsCaptured() const override { return m_captured.load() == 1; }
    Core::IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }

    /// The controller is borrowed from the collection; the slot is this parameter's entry in its values.
    void Attach(Steinberg::Vst::IEditController* controller, int index, std::atomic<double>* valueSlot);
    void Detach();

    /// Notifies, unless the plug-in reports the edit while this parameter is telling it one.
    void NotifyEdit();

private:
    class CVST3PositionMapper final : public DataModel::Objects::IParamPositionMapper {
    public:
        explicit CVST3PositionMapper(const CVST3HostParamAdapter& owner) : m_owner(owner) {}
        double ValueToPosition(double value) const override;
        double PositionToValue(double position) const override;
        IParamPositionMapper* Clone() const override { return new CVST3PositionMapper(m_owner); }

    private:
        const CVST3HostParamAdapter& m_owner;
    };

    class CVST3ParamInfoAdapter final : public virtual DataModel::Objects::IConstParamInfo,
                                        public DataModel::Objects::IParamValueToText {
    public:
        explicit CVST3ParamInfoAdapter(const CVST3HostParamAdapter& owner) : m_owner(owner), m_mapper(owner) {}

        const char* GetName() const override { return m_name; }
        const char* GetDescription() const override { return m_comment; }
        Core::IEventProvider& GetChangeEventProvider() const override { return m_changed; }
        int GetType() const override;
        const char* GetUnit() const override { return m_unit; }
        const IParamValueToText& GetValueToText() const override { return *this; }
        const DataModel::Objects::IParamPositionMapper& GetPositionMapper() const override { return m_mapper; }
        double GetMin() const override;
        double GetDefault() const override;
        double GetMax() const override;

        void ToText(double value, char** text) const override;
        bool FromText(const char* text, double* value) const override;
        /// Converts like this one, and has no texts.
        IParamValueToText* Clone() const override { return new CVST3ParamInfoAdapter(m_owner); }

        /// Reads the texts again from the controller.
        void Refresh();

    private:
        const CVST3HostParamAdapter& m_owner;
        Core::CCharString m_unit;
        Core::CCharString m_name;
        Core::CCharString m_comment;
        mutable Core::CEventProvider m_changed;
        CVST3PositionMapper m_mapper;
    };

    double ToPlain(double normalized) const;
    double ToNormalized(double plain) const;

    /// Brackets a call into the plug-in, and answers whether no other one runs.
    class CReentrancyScope;

    int m_index = 0;
    Steinberg::Vst::ParameterInfo m_info{};
    Steinberg::Vst::IEditController* m_controller = nullptr;
    mutable System::CMTEventProvider m_valueChanged;
    mutable System::CMTEventProvider m_captureEvent;
    mutable System::CMTEventProvider m_releaseEvent;
    std::atomic<int> m_captured = 0;
    std::atomic<int> m_reentrancy = 0;
    CVST3ParamInfoAdapter m_description{*this};
    std::atomic<double>* m_valueSlot = nullptr;
};

/// The parameters of a hosted plug-in. Capture objects exist up to the last automatable parameter; the values and
/// ids cover every parameter. The processor reads the values on the audio thread without a lock.
class CVST3HostParamsAdapter final : public ::Quarx::Containers::IVector<DataModel::ICaptureParam> {
public:
    static constexpr Steinberg::Vst::ParamID kNoId = 0xFFFFFFFF;

    /// Null gives an empty collection.
    explicit CVST3HostParamsAdapter(Steinberg::Vst::IEditController* controller);
    CVST3HostParamsAdapter(const CVST3HostParamsAdapter&) = delete;
    CVST3HostParamsAdapter& operator=(const CVST3HostParamsAdapter&) = delete;
    ~CVST3HostParamsAdapter() override;

    int GetCount() const override { return static_cast<int>(m_adapters.size()); }
    const DataModel::ICaptureParam& GetConstAt(int index) const override { return *m_adapters[index]; }
    DataModel::ICaptureParam& GetAt(int index) override { return *m_adapters[index]; }
    CVST3HostParamAdapter& GetAdapter(int index) { return *m_adapters[index]; }

    int GetParamCount() const { return static_cast<int>(m_ids.size()); }
    /// `kNoId` for a parameter that the plug-in did not describe. The index is below `GetParamCount`.
    Steinberg::Vst::ParamID GetParamId(int index) const { return m_ids[index]; }
    /// The last normalized value known of each parameter.
    double GetNormalizedValue(int index) const { return m_values[index].load(std::memory_order_relaxed); }
    void SetNormalizedValue(int index, double value) { m_values[index].store(value, std::memory_order_relaxed); }
    /// Takes every value from the controller again, as after the plug-in's state was replaced.
    void RefreshValues();

    /// -1 for an id that is unknown or not automatable.
    int FindAutomatableIndex(Steinberg::Vst::ParamID id) const;
    /// An edit that the plug-in reports: the value is kept for the processor, and listeners learn of it.
    void OnPerformEdit(Steinberg::Vst::ParamID id, double normalized);

    /// Lets go of the controller; the capture objects stay, and afterwards answer as detached.
    void Detach();

private:
    static int Find(const std::map<Steinberg::Vst::ParamID, int>& map, Steinberg::Vst::ParamID id);

    std::vector<std::unique_ptr<CVST3HostParamAdapter>> m_adapters;
    std::vector<std::atomic<double>> m_values;
    std::vector<Steinberg::Vst::ParamID> m_ids;
    Steinberg::TPtr<Steinberg::Vst::IEditController> m_controller;
    std::map<Steinberg::Vst::ParamID, int> m_automatable;
    std::map<Steinberg::Vst::ParamID, int> m_all;
};

} // namespace Quarx::Audio::VST3Host
