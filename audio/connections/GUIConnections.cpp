/*
 * Fills the record from another set of connections, field by field through the getters of the
 * interface, so any implementation can be the source. What is copied is the pointers and the
 * options, as they stand at the moment of the call.
 */
#include "audio/connections/GUIConnections.h"

namespace Quarx::Audio::Plugin {

void CGUIConnections::AssignFrom(const IPluginGUIConnections* source) {
    // A default record replaces every field here, so a new field needs only its initialiser for
    // this case, but a line of its own in the copy below.
    if (!source) {
        *this = {};
        return;
    }
    // A null from the source overwrites what the field held, so nothing of an earlier source stays
    // behind.
    productInfo = source->GetProductInfo();
    packageInfo = source->GetPackageInfo();
    processInfo = source->GetProcessInfo();
    connectedInputsCount = source->GetConnectedInputsCount();
    connectedOutputsCount = source->GetConnectedOutputsCount();
    inputBusesCount = source->GetInputBusesCount();
    outputBusesCount = source->GetOutputBusesCount();
    sampleRate = source->GetSampleRate();
    maxBlockSize = source->GetMaxBlockSize();
    inputParams = source->GetInputParams();
    inputStrings = source->GetInputStrings();
    inputCurves = source->GetInputCurves();
    inputSurfaces = source->GetInputSurfaces();
    inputCustomProperties = source->GetInputCustomProperties();
    outputParams = source->GetOutputParams();
    privateOutputParams = source->GetPrivateOutputParams();
    outputStrings = source->GetOutputStrings();
    outputCurves = source->GetOutputCurves();
    outputSurfaces = source->GetOutputSurfaces();
    outputCustomProperties = source->GetOutputCustomProperties();
    pluginModel = source->GetPluginModel();
    pluginState = source->GetPluginState();
    historyManager = source->GetHistoryManager();
    presetsManager = source->GetPresetsManager();
    midiController = source->GetMIDIController();
    defaultSettings = source->GetDefaultSettings();
    useDefaultInputCCSettings = source->GetUseDefaultInputCCSettings();
    useDefaultOutputCCSettings = source->GetUseDefaultOutputCCSettings();
    dataPath = source->GetDataPath();
    idleCommand = source->GetIdleCommand();
    // The options are a copy by value, unlike the shared objects above.
    options = source->GetOptions();
}

} // namespace Quarx::Audio::Plugin
