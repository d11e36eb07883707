#pragma once

// A plug-in as a skin or a model file sees it. docs/plug-in-model.md lists the names.

namespace Quarx::Core {
class ICommand;
class IMessageLog;
} // namespace Quarx::Core

namespace Quarx::Containers {
class INamedAttributes;
}

namespace Quarx::AppEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Quarx::AppEngine

namespace Quarx::Audio::Plugin {

class IPluginGUIConnections;

/// [model] Registers the "dsp." and "midi." objects that the filter accepts; a null filter accepts all. It runs between
/// the pre-parse and the parse. The model owns what is made, and is cleared before the plug-in goes.
///
/// The commands are borrowed until then, may be null, and run on the model's thread:
/// - `changeCommand` whenever a writable object changes, whether the skin or the plug-in changed it;
/// - `editCommand` likewise, except for input parameters that are triggers;
/// - the two MIDI commands when a write through the model changed a controller setting of their direction.
///
/// With `polling`, parameters are read on every tick, for a plug-in that does not report its changes.
void BuildPluginSkinModel(const IPluginGUIConnections& connections, AppEngine::ISkinModel& model,
                          const AppEngine::ISkinModelExposure* filter, Core::ICommand* changeCommand,
                          Core::ICommand* editCommand, Core::ICommand* midiInputCommand,
                          Core::ICommand* midiOutputCommand, bool polling);

/// Sets the "PLUGIN_" preprocessor variables, in the table of a model factory.
void DefinePluginSkinSymbols(const IPluginGUIConnections& connections, Containers::INamedAttributes& variables);

/// [owner] Builds a model file over the plug-in's objects and the exposed objects of two further models, of which the
/// first wins a name that both have. All three models have the caller for their owner. Every pointer may be null.
/// After a failure the model may hold a part of the file.
bool LoadPluginModelFile(const char* path, AppEngine::ISkinModel& model, const IPluginGUIConnections& connections,
                         Core::IMessageLog* log, Core::ICommand* changeCommand, Core::ICommand* editCommand,
                         AppEngine::ISkinModel* firstImport, AppEngine::ISkinModel* secondImport);

} // namespace Quarx::Audio::Plugin
