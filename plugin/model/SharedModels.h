#pragma once

#include "plugin/model/FileModel.h"
#include "plugin/settings/AudioPluginDataPath.h"

namespace Quarx::Audio::Plugin {

/// [model] A model that keeps its state in a document of its own, which is written a second after a change and at the
/// end. Until a persistent value changes there is no document.
class CStoredModel {
public:
    CStoredModel(System::CMessageLoop& thread, const char* modelFile, const char* stateFile, const char* rootName);
    CStoredModel(const CStoredModel&) = delete;
    CStoredModel& operator=(const CStoredModel&) = delete;
    ~CStoredModel();

    /// Null without a sound model file.
    AppEngine::ISkinModel* Get() const { return m_file ? &m_file->Get() : nullptr; }

private:
    void ReadState();
    void OnStateChanged();
    void WriteChanges();

    System::CMessageLoop& m_thread;
    const Core::CCharString m_stateFile;
    const char* const m_rootName;
    const std::unique_ptr<CFileModel> m_file;
    bool m_isChanged = false;
    bool m_isWriteDue = false;
    Core::TCommand<CStoredModel> m_writeChanges{this, &CStoredModel::WriteChanges};
    Core::CConnection m_stateListener;
};

/// [model] The two models that all instances of a product have in common. They outlive any one instance, so they see
/// none of its objects.
class CSharedModels {
public:
    static std::shared_ptr<CSharedModels> Acquire(System::CMessageLoop& thread, const CAudioPluginDataPath& dataPath);

    CSharedModels(System::CMessageLoop& thread, const CAudioPluginDataPath& dataPath);

    AppEngine::ISkinModel* GetGlobalModel() const { return m_global.Get(); }
    AppEngine::ISkinModel* GetPreferencesModel() const { return m_preferences.Get(); }

private:
    const CAudioPluginDataPath m_dataPath;
    CStoredModel m_global;
    CStoredModel m_preferences;
};

} // namespace Quarx::Audio::Plugin
