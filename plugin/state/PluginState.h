#pragma once

#include "foundation/core/CharString.h"
#include "foundation/serialization/Serializable.h"
#include "plugin/values/PluginInputs.h"

namespace Quarx::Audio::Plugin {

class CAudioPluginModel;
class CCurrentPreset;
class CMIDIController;
class CSetupValues;
class IPluginGUI;

/// The state of an instance, as sessions, presets, undo steps and the clipboard hold it.
///
/// [not audio] Each part guards itself, and no lock is held across them: the editor stores undo
/// steps under a lock of its own, which a read on another thread needs too.
class CPluginState : public virtual Serialization::ISerializable {
public:
    /// All borrowed.
    struct SParts {
        const char* productName;
        CPluginInputs& inputs;
        const CSetupValues& setup;
        CMIDIController& midi;
        CCurrentPreset& currentPreset;
        CAudioPluginModel& model;
        IPluginGUI* gui;
    };

    explicit CPluginState(const SParts& parts) : m_parts(parts) {}

    /// Equal states write the same items in the same order.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// False, with nothing changed, for a damaged state or one of another product. Controller settings, the model and
    /// the editor stay as they are when the state says nothing of them.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    /// All that a preset built into the filter holds.
    void SetFilterParams(const DSP::IConstParamsValues& values) { m_parts.inputs.SetFilterParams(values); }

private:
    bool IsOfThisProduct(const Serialization::IReadDataStream& stream) const;
    bool WriteCurrentPreset(Serialization::IWriteDataStream& stream) const;
    void RestoreCurrentPreset(const Serialization::IReadDataStream& stream);

    SParts m_parts;
};

} // namespace Quarx::Audio::Plugin
