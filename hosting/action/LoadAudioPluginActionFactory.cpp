/*
 * Builds the hosting actions: the attributes of each element are read into a struct and joined
 * with one context, which is put together once in the constructor. That context holds plain
 * pointers, one of them to the options object that the factory owns, so the factory must outlive
 * the actions it makes. Without a preferences model the options pointer stays null.
 */
#include "hosting/action/LoadAudioPluginActionFactory.h"

#include "SkinEngine/model/AppNamedObjectsMTProxyFactory.h"
#include "datamodel/factories/PostCreateCallback.h"

namespace Quarx::Audio::PluginHost {

/// The host's options as new plug-in values read them: proxies of the preferences model's strings.
class CLoadAudioPluginActionFactory::COptions : public Plugin::IPreferencesSource {
public:
    explicit COptions(AppEngine::ISkinModel* preferences) : m_preferences(preferences) {}

    std::unique_ptr<Runtime::INamedObjectsFactory> CreatePreferencesFactory() override {
        return std::make_unique<AppEngine::CAppNamedObjectsMTProxyFactory>(m_preferences, nullptr);
    }

private:
    AppEngine::ISkinModel* m_preferences;
};

// `m_options` is declared before `m_context`, so it is already built when the context takes its
// raw pointer. Swapping the two declarations would read it before its construction.
CLoadAudioPluginActionFactory::CLoadAudioPluginActionFactory(Core::ICapture& changeHost, Core::ICommand& changeCommand,
                                                             AppEngine::ISkinModel* preferences)
    : m_options(preferences ? std::make_unique<COptions>(preferences) : nullptr), m_context{&changeHost, &changeCommand,
                                                                                            m_options.get()} {
}

CLoadAudioPluginActionFactory::~CLoadAudioPluginActionFactory() = default;

AppEngine::ICustomAction*
CLoadAudioPluginActionFactory::Create(const Containers::IConstNamedAttributes& attributes) const {
    return new CLoadAudioPluginAction(m_context, SLoadPluginAttributes::Read(attributes));
}

std::unique_ptr<AppEngine::ICustomActionFactory> MakeLoadPluginActionFactory(Core::ICapture& changeHost,
                                                                             Core::ICommand& changeCommand,
                                                                             AppEngine::ISkinModel* preferences) {
    return std::make_unique<CLoadAudioPluginActionFactory>(changeHost, changeCommand, preferences);
}

} // namespace Quarx::Audio::PluginHost
