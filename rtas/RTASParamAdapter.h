#pragma once

#include "audio/connections/MIDIController.h"
#include "audio/filter/Filter.h"
#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/Collection.h"
#include "foundation/core/Connection.h"
#include "foundation/system/MTEventProvider.h"

class CProcess;

namespace QuarxExt::RTASPlugin {

/// [any] A parameter, in its own units, whose changes and gestures are those of a host control.
/// Listeners run on the thread that made the change.
class CRTASParamAdapter : public Quarx::DataModel::TBaseCaptureObject<Quarx::DataModel::IConstCaptureParam,
                                                                      Quarx::System::CMTEventProvider>,
                          public virtual Quarx::DataModel::ICaptureParam {
public:
    /// Copies the description and starts at its default. The index counts from 1.
    CRTASParamAdapter(int32_t hostIndex, const Quarx::DataModel::Objects::IConstParamInfo& info);

    /// The borrowed process, once it has its controls. Until then the host hears of no change.
    void SetProcess(CProcess* process) { m_process = process; }
    int32_t GetHostIndex() const { return m_hostIndex; }

    /// The borrowed record says over which range, and along which curve, the control travels. Without one that is the
    /// parameter's own range. Call before the parameter is shared.
    void SetMappingRecord(const Quarx::Audio::Plugin::IMIDICCSetting* record);

    int32_t ToHostValue(double value) const;
    double FromHostValue(int32_t hostValue) const;

    double GetValue() const override { return m_value; }

    /// A change from the plug-in's side, which the host records as automation.
    void SetValue(double value) override;

    /// A change that the host only displays.
    void PublishOutput(double value);

    /// A change from the host's side. The host's echo of `SetValue` changes nothing.
    void SetFromHost(int32_t hostValue);

    void Capture() override;
    void Release() override;

private:
    double ToPosition(double value) const;
    bool Store(double value);
    void FollowMapping();

    std::atomic<CProcess*> m_process = nullptr;
    const int32_t m_hostIndex;
    const Quarx::Audio::Plugin::IMIDICCSetting* m_mapping = nullptr;
    std::atomic<double> m_value;
    Quarx::Core::CConnection m_mappingConnection;
};

/// The adapters of neighbouring host controls, as the plug-in core sees them.
template <class Interface>
class TRTASParamsAdapter : public Quarx::CoreUtilities::TCollection<CRTASParamAdapter, Interface> {
public:
    /// There is a mapping record for each description.
    void Setup(const Quarx::Audio::DSP::IParamInfos& infos, const Quarx::Audio::Plugin::IConstMIDICCSettings& mappings,
               int32_t firstHostIndex) {
        this->Clear();
        for (int index = 0; index < infos.GetCount(); ++index) {
            auto adapter = std::make_unique<CRTASParamAdapter>(firstHostIndex + index, infos[index]);
            this->Append(std::move(adapter)).SetMappingRecord(&mappings[index]);
        }
    }
};

using CRTASParamsAdapter = TRTASParamsAdapter<Quarx::DataModel::ICaptureParam>;
using CConstRTASParamsAdapter = TRTASParamsAdapter<Quarx::DataModel::IConstCaptureParam>;

} // namespace QuarxExt::RTASPlugin
