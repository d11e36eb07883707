#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/info/PositionMapper.h"
#include "foundation/core/Vector.h"
#include "foundation/system/MTEventProvider.h"
#include "hosting/vst/Dispatch.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Quarx::Audio::VSTHost {

class CVSTHostParamAdapter;

/// Describes a hosted parameter as the plug-in names it, normalised from 0 to 1, and converts its values to text.
/// The texts are those of the moment the plug-in was loaded.
class CVSTParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                             public virtual DataModel::Objects::IParamValueToText {
public:
    explicit CVSTParamInfoAdapter(const CVSTHostParamAdapter& owner) : m_owner(owner) {}

    const char* GetName() const override { return m_name; }
    const char* GetDescription() const override { return ""; }
    Core::IEventProvider& GetChangeEventProvider() const override { return m_changed; }
    int GetType() const override { return DataModel::Objects::kParamTypeReal; }
    const char* GetUnit() const override { return m_unit; }
    const IParamValueToText& GetValueToText() const override { return *this; }
    const DataModel::Objects::IParamPositionMapper& GetPositionMapper() const override { return m_mapper; }
    double GetMin() const override { return 0; }
    double GetDefault() const override { return 0; }
    double GetMax() const override { return 1; }

    /// The plug-in's own text for its present value; other values are printed plainly.
    void ToText(double value, char** text) const override;
    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override { return new CVSTParamInfoAdapter(m_owner); }

    /// Asks the plug-in for the name and the unit.
    void UpdateStrings();

private:
    const CVSTHostParamAdapter& m_owner;
    Core::CCharString m_unit;
    Core::CCharString m_name;
    mutable Core::CEventProvider m_changed;
    DataModel::Objects::CLinearPositionMapper m_mapper{DataModel::Objects::kParamTypeReal, 0.0, 1.0};
};

/// One parameter of a hosted plug-in. Changes from either side reach the listeners through the host callback, as the
/// plug-in's own do; listeners read the new value from the plug-in. Events fire on the thread that made the change.
class CVSTHostParamAdapter : public virtual DataModel::ICaptureParam {
public:
    CVSTHostParamAdapter(AEffect* effect, Platform::VST::audioMasterCallback host, int index);
    CVSTHostParamAdapter(const CVSTHostParamAdapter&) = delete;
    CVSTHostParamAdapter& operator=(const CVSTHostParamAdapter&) = delete;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChanged; }
    double GetValue() const override;
    const DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
    /// Sends nothing for a value that equals the present one in single precision.
    void SetValue(double value) override;

    void Capture() override;
    void Release() override;
    bool IsCaptured() const override { return m_captured; }
    Core::IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }

    // From the host callback, on whatever thread the plug-in calls it.
    void NotifyAutomated() { m_valueChanged.Notify(); }
    void NotifyBeginEdit();
    void NotifyEndEdit();

    int GetIndex() const { return m_index; }
    AEffect* GetEffect() const { return m_effect; }

private:
    void CallHost(std::int32_t opcode, float value = 0) const;

    int m_index;
    AEffect* m_effect;
    mutable System::CMTEventProvider m_valueChanged;
    mutable System::CMTEventProvider m_captureEvent;
    mutable System::CMTEventProvider m_releaseEvent;
    std::atomic<bool> m_captured = false;
    Platform::VST::audioMasterCallback m_host;
    CVSTParamInfoAdapter m_info;
};

/// All parameters of a hosted plug-in, as many as it had when it was loaded.
class CVSTHostParamsAdapter : public virtual Containers::IVector<DataModel::ICaptureParam> {
public:
    CVSTHostParamsAdapter(AEffect* effect, Platform::VST::audioMasterCallback host);

    int GetCount() const override { return static_cast<int>(m_params.size()); }
    const DataModel::ICaptureParam& GetConstAt(int index) const override { return *m_params[Position(index)]; }
    DataModel::ICaptureParam& GetAt(int index) override { return *m_params[Position(index)]; }

    /// Null for an index out of range.
    CVSTHostParamAdapter* Find(int index) const;

private:
    static std::size_t Position(int index) { return static_cast<std::size_t>(index); }

    std::vector<std::unique_ptr<CVSTHostParamAdapter>> m_params;
};

} // namespace Quarx::Audio::VSTHost
