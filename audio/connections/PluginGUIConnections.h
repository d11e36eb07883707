#pragma once

#include "audio/connections/AudioPluginOptions.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/factories/CaptureObjectFactory.h"
#include "foundation/core/Value.h"
#include "foundation/core/Vector.h"

namespace Quarx::Serialization {
class IHistoryManager;
class ISerializable;
} // namespace Quarx::Serialization

namespace Quarx::Audio::DSP {
class IConstFilterProductInfo;
class IProcessInfo;
} // namespace Quarx::Audio::DSP

namespace Quarx::Audio::Plugin {

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;
class IPackageInfo;
class IPresetsManager;

using IInputParams = Containers::IVector<DataModel::ICaptureParam>;
using IOutputParams = Containers::IVector<DataModel::IConstCaptureParam>;

/// Named by any capture interface of the kind: `TIInputFactories<ICaptureCurve>`.
template <class Object>
using TIInputFactories = Containers::IVector<DataModel::TIFactoryOf<Object>>;
template <class Object>
using TIOutputFactories = Containers::IVector<DataModel::TIConstFactoryOf<Object>>;

/// All that an editor or a model may use of a running plug-in. Every pointer is borrowed, and null for a service that
/// is absent. The values are [any], and notify on the thread that changed them, the audio thread too.
class IPluginGUIConnections {
public:
    virtual ~IPluginGUIConnections() = default;

    virtual const DSP::IConstFilterProductInfo* GetProductInfo() const = 0;
    virtual const IPackageInfo* GetPackageInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;

    /// The processing set-up; the block size is in frames.
    virtual const Core::TIConstValue<int>* GetConnectedInputsCount() const = 0;
    virtual const Core::TIConstValue<int>* GetConnectedOutputsCount() const = 0;
    virtual const Core::TIConstValue<int>* GetInputBusesCount() const = 0;
    virtual const Core::TIConstValue<int>* GetOutputBusesCount() const = 0;
    virtual const Core::TIConstValue<double>* GetSampleRate() const = 0;
    virtual const Core::TIConstValue<double>* GetMaxBlockSize() const = 0;

    /// The parameters of both directions are the host adapter's, so the host hears of what is done to them.
    virtual IInputParams* GetInputParams() const = 0;
    virtual TIInputFactories<DataModel::ICaptureString>* GetInputStrings() const = 0;
    virtual TIInputFactories<DataModel::ICaptureCurve>* GetInputCurves() const = 0;
    virtual TIInputFactories<DataModel::ICaptureSurface>* GetInputSurfaces() const = 0;
    virtual TIInputFactories<DataModel::ICaptureCustomProperty>* GetInputCustomProperties() const = 0;

    /// The host never sees the private parameters.
    virtual IOutputParams* GetOutputParams() const = 0;
    virtual IOutputParams* GetPrivateOutputParams() const = 0;
    virtual TIOutputFactories<DataModel::ICaptureString>* GetOutputStrings() const = 0;
    virtual TIOutputFactories<DataModel::ICaptureCurve>* GetOutputCurves() const = 0;
    virtual TIOutputFactories<DataModel::ICaptureSurface>* GetOutputSurfaces() const = 0;
    virtual TIOutputFactories<DataModel::ICaptureCustomProperty>* GetOutputCustomProperties() const = 0;

    /// The state is what a preset holds.
    virtual IAudioPluginModel* GetPluginModel() const = 0;
    virtual Serialization::ISerializable* GetPluginState() const = 0;
    virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
    virtual IPresetsManager* GetPresetsManager() const = 0;

    /// The two flags are true while the controller settings of their direction follow the global ones.
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    virtual Core::TIValue<bool>* GetUseDefaultInputCCSettings() const = 0;
    virtual Core::TIValue<bool>* GetUseDefaultOutputCCSettings() const = 0;
    virtual const IAudioPluginDataPath* GetDataPath() const = 0;

    /// [any] A command for [main] to run every 100 ms.
    virtual Core::ICommand* GetIdleCommand() const = 0;

    virtual CAudioPluginOptions GetOptions() const = 0;
};

} // namespace Quarx::Audio::Plugin
