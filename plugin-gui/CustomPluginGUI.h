#pragma once

#include "plugin/PluginGUI.h"

#include <memory>

namespace Quarx::AppEngine {
class ICustomActionFactory;
class ICustomWidgetFactory;
class ISkinModel;
} // namespace Quarx::AppEngine

namespace Quarx::Core {
class ICapture;
}

namespace Quarx::Audio::Plugin {

/// An editor whose skins a product can give more to work with. Each operation takes effect with the next skin load.
class ICustomPluginGUI : public virtual IPluginGUI {
public:
    /// Adds a "type" of ACTION element. False, with an owned factory deleted, when the name is taken.
    virtual bool RegisterCustomAction(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) = 0;
    /// Adds an element to the user-interface section.
    virtual bool RegisterUIObject(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) = 0;
    /// A preprocessor variable, which overrides one of the plug-in's own.
    virtual void DefineSkinVariable(const char* name, const char* value) = 0;
};

/// Makes the factory of "load_plugin_action", each time an editor is connected. Hosting lies above the editor, so
/// whoever creates the editor supplies this. Changes made inside a capture of `changeHost` and announced through
/// `changeCommand` become one undo step. `preferences` may be null; all three outlive the factory.
using LoadPluginActionFactoryMaker = std::unique_ptr<AppEngine::ICustomActionFactory> (*)(
    Core::ICapture& changeHost, Core::ICommand& changeCommand, AppEngine::ISkinModel* preferences);

/// The editor that is built from a skin. Without a maker, its skins cannot host other plug-ins.
std::unique_ptr<IPluginGUI> CreateSkinGUI(LoadPluginActionFactoryMaker maker = nullptr);
std::unique_ptr<ICustomPluginGUI> CreateCustomSkinGUI(LoadPluginActionFactoryMaker maker = nullptr);

} // namespace Quarx::Audio::Plugin
