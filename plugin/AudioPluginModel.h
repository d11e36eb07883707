#pragma once

#include "audio/connections/AudioPluginModel.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "foundation/serialization/Serializable.h"
#include "foundation/system/MTEventProvider.h"
#include "foundation/system/MessageLoop.h"
#include "foundation/system/SingletonInstance.h"

namespace Quarx::Audio::Plugin {

class CAudioPluginDataPath;
class CFileModel;
class CSharedModels;
class IPluginGUIConnections;

/// [any] The core's three skin models, each built from a file of the data folder if that file exists. They live on the
/// one model thread of the process, for which every operation here but the getters waits.
///
/// The core connects it before the editor and before any state is read, and disconnects it after the editor.
class CAudioPluginModel : public virtual IAudioPluginModel,
                          public virtual IPreferencesSource,
                          public virtual Serialization::ISerializable {
public:
    /// The folders are borrowed.
    explicit CAudioPluginModel(const CAudioPluginDataPath& dataPath);
    ~CAudioPluginModel() override;

    /// Builds the models anew over the services, which are borrowed. Null disconnects.
    void SetConnections(const IPluginGUIConnections* connections);

    AppEngine::ISkinModel* GetInstanceModel() const override;
    AppEngine::ISkinModel* GetGlobalModel() const override;
    AppEngine::ISkinModel* GetPreferencesModel() const override;
    Core::IEventProvider& GetStateChangedEvent() const override { return m_stateChanged; }
    Core::IEventProvider& GetEditedEvent() const override { return m_edited; }

    std::unique_ptr<Runtime::INamedObjectsFactory> CreatePreferencesFactory() override;

    /// [not audio] The state of the instance's model. Reading it fires neither event.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    void RunOnModelThread(std::function<void()> function) const;
    void Load(const IPluginGUIConnections& connections);
    void Unload();
    void Report(System::CMTEventProvider& event) const;

    const CAudioPluginDataPath& m_dataPath;
    Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> m_threadShare;
    System::CMessageLoopThread& m_thread = *m_threadShare.Acquire();

    mutable System::CMTEventProvider m_stateChanged;
    mutable System::CMTEventProvider m_edited;
    Core::CLambdaCommand m_reportChange{[this] { Report(m_stateChanged); }};
    Core::CLambdaCommand m_reportEdit{[this] { Report(m_edited); }};

    // Changed on the model thread only.
    std::shared_ptr<CSharedModels> m_shared;
    std::unique_ptr<CFileModel> m_instance;
    bool m_isReporting = false;
};

} // namespace Quarx::Audio::Plugin
