/*
 * Fills a skin model with a plug-in's objects, describes the plug-in in preprocessor variables,
 * and uses both to load a model file. Loading depends on its order: the variables are set before
 * the pre-parse, which gathers the names that the file refers to. Those names then serve as the
 * filter for the plug-in's objects and the imports. The parse comes last, when the objects it
 * refers to are in place.
 */
#include "SkinEngine/exposure/PluginSkinModel.h"

#include "SkinEngine/exposure/PluginObjects.h"
#include "SkinEngine/model/ModelImport.h"
#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinParser.h"
#include "audio/connections/AudioPluginDataPath.h"
#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"
#include "foundation/core/TextFunctions.h"

namespace Quarx::Audio::Plugin {

void BuildPluginSkinModel(const IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                          const AppEngine::ISkinModelExposure* filter, Core::ICommand* changeCommand,
                          Core::ICommand* editCommand, Core::ICommand* midiInputCommand,
                          Core::ICommand* midiOutputCommand, bool polling) {
    // The initializers follow the order of the struct's members. The two commands have the same
    // type, so swapping them would still compile. The target lives only for this call, so nothing
    // made from it may keep a reference to it.
    const SExposureTarget target{model, filter, changeCommand, editCommand, polling};
    AddDSPObjects(connections, target);
    AddMIDIObjects(connections, target, midiInputCommand, midiOutputCommand);
}

void DefinePluginSkinSymbols(const IPluginGUIConnections& connections, Containers::INamedAttributes& variables) {
    // A null list is written as "0", so that these counts are defined even when the plug-in has no
    // such objects.
    const auto defineCount = [&variables](const char* name, const Containers::IConstCount* items) {
        variables.SetValue(name, Core::IntToString(items ? items->GetCount() : 0));
    };

    // Without process info the two audio counts are not set at all, unlike the counts below, which
    // become "0".
    if (const DSP::IProcessInfo* process = connections.GetProcessInfo()) {
        defineCount("PLUGIN_AUDIO_INPUTS_COUNT", &process->GetInputs());
        defineCount("PLUGIN_AUDIO_OUTPUTS_COUNT", &process->GetOutputs());
    }
    if (const DSP::IConstFilterProductInfo* product = connections.GetProductInfo()) {
        variables.SetValue("PLUGIN_NAME", product->GetName());
        variables.SetValue("PLUGIN_VERSION", product->GetVersion());
        variables.SetValue("PLUGIN_COPYRIGHT", product->GetCopyright());
        variables.SetValue("PLUGIN_MANUFACTURER", product->GetManufacturer());
    }
    variables.SetValue("PLUGIN_DATA_PATH", GetPluginDataPath());
    // The user's folder depends on the connections and is left unset without them; the data path
    // above is set in any case.
    if (const IAudioPluginDataPath* folders = connections.GetDataPath())
        variables.SetValue("PLUGIN_USER_DOCUMENTS_PATH", folders->GetUserDocumentsPath());

    defineCount("PLUGIN_INPUT_PARAMS_COUNT", connections.GetInputParams());
    defineCount("PLUGIN_INPUT_CURVES_COUNT", connections.GetInputCurves());
    defineCount("PLUGIN_INPUT_SURFACES_COUNT", connections.GetInputSurfaces());
    defineCount("PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", connections.GetInputCustomProperties());
    defineCount("PLUGIN_OUTPUT_PARAMS_COUNT", connections.GetOutputParams());
    defineCount("PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", connections.GetPrivateOutputParams());
    defineCount("PLUGIN_OUTPUT_CURVES_COUNT", connections.GetOutputCurves());
    defineCount("PLUGIN_OUTPUT_SURFACES_COUNT", connections.GetOutputSurfaces());
    defineCount("PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", connections.GetOutputCustomProperties());
}

bool LoadPluginModelFile(const char* path, AppEngine::ISkinModel& model, const IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* changeCommand, Core::ICommand* editCommand,
                         AppEngine::ISkinModel* firstImport, AppEngine::ISkinModel* secondImport) {
    AppEngine::CSkinParser parser(log);
    AppEngine::CSkinModelFactory factory(log, parser, model);
    DefinePluginSkinSymbols(connections, factory.GetVariables());
    // Returning here leaves the model without any plug-in objects or imports.
    if (!factory.PreParseModel(path))
        return false;

    const AppEngine::ISkinModelExposure* referenced = &model.GetReferencedNames();
    // Null MIDI commands mean that writes to controller settings take effect without running
    // anything. Polling is off, so the plug-in has to report its parameter changes.
    BuildPluginSkinModel(connections, model, referenced, changeCommand, editCommand, nullptr, nullptr, false);
    // The order decides which import wins a name that both have, so the first must stay first.
    for (AppEngine::ISkinModel* source : {firstImport, secondImport}) {
        if (source)
            AppEngine::ImportObjects(model, *source, referenced);
    }
    return factory.ParseModel(path);
}

} // namespace Quarx::Audio::Plugin
