#pragma once

namespace Quarx::Core {
class IEventProvider;
}

namespace Quarx::AppEngine {
class ISkinModel;
}

namespace Quarx::Audio::Plugin {

/// The model objects that live with the plug-in, whether or not an editor is open. They belong to the model thread, so
/// others reach them through multi-thread proxies. Each of the three sets is null when the plug-in has none.
class IAudioPluginModel {
public:
    virtual ~IAudioPluginModel() = default;

    /// Saved with the state of the instance.
    virtual AppEngine::ISkinModel* GetInstanceModel() const = 0;

    /// Shared by all instances of the process.
    virtual AppEngine::ISkinModel* GetGlobalModel() const = 0;
    virtual AppEngine::ISkinModel* GetPreferencesModel() const = 0;

    /// Both fire on the model thread: the first for every change of the state, the second for those that are edits.
    virtual Core::IEventProvider& GetStateChangedEvent() const = 0;
    virtual Core::IEventProvider& GetEditedEvent() const = 0;
};

} // namespace Quarx::Audio::Plugin
