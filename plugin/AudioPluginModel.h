#pragma once

#include "audio/connections/AudioPluginModel.h"
#include "audio/connections/GUIConnections.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "foundation/serialization/Serializable.h"
#include "foundation/system/MTEventProvider.h"

namespace Quarx::Audio::Plugin {

class CAudioPluginDataPath;

/// The core's place for skin models; it holds none so far. The core connects it before the editor and before any state
/// is read, disconnects it after the editor, relays its state-changed event to the host, offers its preferences to new
/// custom property values, and stores what it serializes, from any thread, in the state.
class CAudioPluginModel : public virtual IAudioPluginModel,
                          public virtual IPreferencesSource,
                          public virtual Serialization::ISerializable {
public:
    /// The folders are borrowed.
    explicit CAudioPluginModel(const CAudioPluginDataPath& dataPath) : m_dataPath(dataPath) {}

    /// Copies the pointers. Null disconnects.
    void SetConnections(const IPluginGUIConnections* connections) { m_connections.AssignFrom(connections); }

    AppEngine::ISkinModel* GetInstanceModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetGlobalModel() const override { return nullptr; }
    AppEngine::ISkinModel* GetPreferencesModel() const override { return nullptr; }
    Core::IEventProvider& GetStateChangedEvent() const override { return m_stateChanged; }
    Core::IEventProvider& GetEditedEvent() const override { return m_edited; }

    std::unique_ptr<Runtime::INamedObjectsFactory> CreatePreferencesFactory() override { return nullptr; }

    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }

private:
    const CAudioPluginDataPath& m_dataPath;
    CGUIConnections m_connections;
    mutable System::CMTEventProvider m_stateChanged;
    mutable System::CMTEventProvider m_edited;
};

} // namespace Quarx::Audio::Plugin
