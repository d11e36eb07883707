/*
 * Holds a set of connections as public fields and answers each getter of the interface from the
 * matching field. A holder writes the fields directly or takes them over with `AssignFrom`, and
 * can then hand the record out as the interface, which only reads them. The getters neither lock
 * nor check, so the fields have to be set before another thread reads them, and what they point to
 * has to outlive its use through the record.
 */
#pragma once

#include "audio/connections/PluginGUIConnections.h"

namespace Quarx::Audio::Plugin {

/// Connections as a plain record that owns nothing. It starts empty, and its holder fills in what it can offer.
class CGUIConnections : public IPluginGUIConnections {
public:
    /// Null empties the record.
    void AssignFrom(const IPluginGUIConnections* source);

    // Each pointer is handed out as it stands, null included, so the caller tests it before use.
    // One fetched earlier does not follow a later change of the field.
    const DSP::IConstFilterProductInfo* GetProductInfo() const override { return productInfo; }
    const IPackageInfo* GetPackageInfo() const override { return packageInfo; }
    const DSP::IProcessInfo* GetProcessInfo() const override { return processInfo; }
    // Gives the value object and not a number, so a caller that keeps the pointer can read the
    // present count through it.
    const Core::TIConstValue<int>* GetConnectedInputsCount() const override { return connectedInputsCount; }
    const Core::TIConstValue<int>* GetConnectedOutputsCount() const override { return connectedOutputsCount; }
    const Core::TIConstValue<int>* GetInputBusesCount() const override { return inputBusesCount; }
    const Core::TIConstValue<int>* GetOutputBusesCount() const override { return outputBusesCount; }
    const Core::TIConstValue<double>* GetSampleRate() const override { return sampleRate; }
    const Core::TIConstValue<double>* GetMaxBlockSize() const override { return maxBlockSize; }
    // Const covers the record alone: through a const record a caller still gets parameters it may
    // change.
    IInputParams* GetInputParams() const override { return inputParams; }
    TIInputFactories<DataModel::ICaptureString>* GetInputStrings() const override { return inputStrings; }
    TIInputFactories<DataModel::ICaptureCurve>* GetInputCurves() const override { return inputCurves; }
    TIInputFactories<DataModel::ICaptureSurface>* GetInputSurfaces() const override { return inputSurfaces; }
    TIInputFactories<DataModel::ICaptureCustomProperty>* GetInputCustomProperties() const override {
        return inputCustomProperties;
    }
    IOutputParams* GetOutputParams() const override { return outputParams; }
    IOutputParams* GetPrivateOutputParams() const override { return privateOutputParams; }
    TIOutputFactories<DataModel::ICaptureString>* GetOutputStrings() const override { return outputStrings; }
    TIOutputFactories<DataModel::ICaptureCurve>* GetOutputCurves() const override { return outputCurves; }
    TIOutputFactories<DataModel::ICaptureSurface>* GetOutputSurfaces() const override { return outputSurfaces; }
    TIOutputFactories<DataModel::ICaptureCustomProperty>* GetOutputCustomProperties() const override {
        return outputCustomProperties;
    }
    IAudioPluginModel* GetPluginModel() const override { return pluginModel; }
    Serialization::ISerializable* GetPluginState() const override { return pluginState; }
    Serialization::IHistoryManager* GetHistoryManager() const override { return historyManager; }
    IPresetsManager* GetPresetsManager() const override { return presetsManager; }
    IMIDIController* GetMIDIController() const override { return midiController; }
    IAudioPluginDefaultSettings* GetDefaultSettings() const override { return defaultSettings; }
    // Both flags are handed out as writable values, unlike the counts and rates above.
    Core::TIValue<bool>* GetUseDefaultInputCCSettings() const override { return useDefaultInputCCSettings; }
    Core::TIValue<bool>* GetUseDefaultOutputCCSettings() const override { return useDefaultOutputCCSettings; }
    const IAudioPluginDataPath* GetDataPath() const override { return dataPath; }
    Core::ICommand* GetIdleCommand() const override { return idleCommand; }
    // Returned by value, so the caller's copy stays as it was when the record is assigned again.
    CAudioPluginOptions GetOptions() const override { return options; }

    // The null initialisers make a new record usable at once, with every service absent.
    // `AssignFrom` relies on them too, as it assigns a default record when its source is null.
    const DSP::IConstFilterProductInfo* productInfo = nullptr;
    const IPackageInfo* packageInfo = nullptr;
    const DSP::IProcessInfo* processInfo = nullptr;
    // These four share one type, so the compiler would not notice two of them exchanged in an
    // assignment.
    const Core::TIConstValue<int>* connectedInputsCount = nullptr;
    const Core::TIConstValue<int>* connectedOutputsCount = nullptr;
    const Core::TIConstValue<int>* inputBusesCount = nullptr;
    const Core::TIConstValue<int>* outputBusesCount = nullptr;
    const Core::TIConstValue<double>* sampleRate = nullptr;
    const Core::TIConstValue<double>* maxBlockSize = nullptr;
    IInputParams* inputParams = nullptr;
    TIInputFactories<DataModel::ICaptureString>* inputStrings = nullptr;
    TIInputFactories<DataModel::ICaptureCurve>* inputCurves = nullptr;
    TIInputFactories<DataModel::ICaptureSurface>* inputSurfaces = nullptr;
    TIInputFactories<DataModel::ICaptureCustomProperty>* inputCustomProperties = nullptr;
    // The public and the private list have the same type as well; mixing them up would compile and
    // show the host's side the wrong parameters.
    IOutputParams* outputParams = nullptr;
    IOutputParams* privateOutputParams = nullptr;
    TIOutputFactories<DataModel::ICaptureString>* outputStrings = nullptr;
    TIOutputFactories<DataModel::ICaptureCurve>* outputCurves = nullptr;
    TIOutputFactories<DataModel::ICaptureSurface>* outputSurfaces = nullptr;
    TIOutputFactories<DataModel::ICaptureCustomProperty>* outputCustomProperties = nullptr;
    IAudioPluginModel* pluginModel = nullptr;
    Serialization::ISerializable* pluginState = nullptr;
    Serialization::IHistoryManager* historyManager = nullptr;
    IPresetsManager* presetsManager = nullptr;
    IMIDIController* midiController = nullptr;
    IAudioPluginDefaultSettings* defaultSettings = nullptr;
    Core::TIValue<bool>* useDefaultInputCCSettings = nullptr;
    Core::TIValue<bool>* useDefaultOutputCCSettings = nullptr;
    const IAudioPluginDataPath* dataPath = nullptr;
    Core::ICommand* idleCommand = nullptr;
    // Not a pointer, so it cannot tell that it was never set: an empty record answers with the
    // defaults of the struct, such as state saving on and an undo history of 128.
    CAudioPluginOptions options;
};

} // namespace Quarx::Audio::Plugin
