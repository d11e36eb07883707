#pragma once

#include "SkinEngine/model/CustomActionFactory.h"
#include "hosting/action/LoadAudioPluginAction.h"

namespace Quarx::AppEngine {
class ISkinModel;
}

namespace Quarx::Audio::PluginHost {

/// Makes a `CLoadAudioPluginAction` of each ACTION element of the type "load_plugin_action".
class CLoadAudioPluginActionFactory : public AppEngine::ICustomActionFactory {
public:
    /// The change host and the command are borrowed; the options come from the preferences model, which may be null.
    CLoadAudioPluginActionFactory(Core::ICapture& changeHost, Core::ICommand& changeCommand,
                                  AppEngine::ISkinModel* preferences);
    ~CLoadAudioPluginActionFactory() override;

    Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }
    AppEngine::ICustomAction* Create(const Containers::IConstNamedAttributes& attributes) const override;

private:
    class COptions;

    std::unique_ptr<COptions> m_options;
    SLoadPluginContext m_context;
};

/// What the product gives its editor, so that skins can host plug-ins.
std::unique_ptr<AppEngine::ICustomActionFactory> MakeLoadPluginActionFactory(Core::ICapture& changeHost,
                                                                             Core::ICommand& changeCommand,
                                                                             AppEngine::ISkinModel* preferences);

} // namespace Quarx::Audio::PluginHost
