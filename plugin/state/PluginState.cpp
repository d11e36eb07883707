#include "plugin/state/PluginState.h"

#include "plugin/AudioPluginModel.h"
#include "plugin/PluginGUI.h"
#include "plugin/midi/MIDIController.h"
#include "plugin/presets/CurrentPreset.h"
#include "plugin/state/Documents.h"
#include "plugin/state/StoredInputs.h"
#include "plugin/values/SetupValues.h"

namespace Quarx::Audio::Plugin {
namespace {

using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

constexpr int kVersion = 1;

constexpr const char* kProductItem = "product";
constexpr const char* kPresetFileItem = "progFile";
constexpr const char* kGUIItem = "GUI";

} // namespace

bool CPluginState::SerializeTo(IWriteDataStream& stream) const {
    bool written = stream.WriteInt(kVersionItem, kVersion);
    written &= stream.WriteString(kProductItem, m_parts.productName);
    written &= WriteCurrentPreset(stream);
    written &= CStoredInputs::Write(m_parts.inputs, stream);
    written &= m_parts.midi.GetInputs().Write(stream, kInputCCSettingsItem);
    written &= m_parts.midi.GetOutputs().Write(stream, kOutputCCSettingsItem);
    written &= stream.WriteObject(kModelItem, m_parts.model);
    if (m_parts.gui)
        written &= stream.WriteObject(kGUIItem, *m_parts.gui);
    return written;
}

bool CPluginState::DeSerializeFrom(const IReadDataStream& stream) {
    const DSP::CAudioInitSettings audioSettings = m_parts.setup.GetSettings();
    CCustomPropertyValuePostCreateCallback callback(&m_parts.model, &audioSettings);
    CStoredInputs inputs(m_parts.inputs);
    std::optional<CLiveCCSettings::SStored> inputCCs;
    std::optional<CLiveCCSettings::SStored> outputCCs;
    // A difference snapshot of the undo history holds only what changed, its version and product among the rest.
    const bool isOwnStep = stream.HasChanged();
    if ((!isOwnStep && (!HasVersionUpTo(stream, kVersion) || !IsOfThisProduct(stream))) ||
        !m_parts.midi.GetInputs().Read(stream, kInputCCSettingsItem, inputCCs) ||
        !m_parts.midi.GetOutputs().Read(stream, kOutputCCSettingsItem, outputCCs) || !inputs.Read(stream, callback))
        return false;

    // The controller settings come first: host adapters convert the values of parameters through them.
    if (inputCCs)
        m_parts.midi.GetInputs().Apply(*inputCCs);
    if (outputCCs)
        m_parts.midi.GetOutputs().Apply(*outputCCs);
    inputs.Apply();
    stream.ReadObject(kModelItem, m_parts.model);
    if (m_parts.gui)
        stream.ReadObject(kGUIItem, *m_parts.gui);
    RestoreCurrentPreset(stream);
    return true;
}

bool CPluginState::IsOfThisProduct(const IReadDataStream& stream) const {
    Core::CCharString product;
    return stream.ReadText(kProductItem, product) && product == m_parts.productName;
}

// The file is part of undo steps only: a document from elsewhere must not choose what "Save" overwrites.
bool CPluginState::WriteCurrentPreset(IWriteDataStream& stream) const {
    const CCurrentPreset::SIdentity preset = m_parts.currentPreset.Get();
    return stream.WriteString(kPresetNameItem, preset.name) &&
           (!Serialization::IsUndoContext(stream.GetContext()) || stream.WriteString(kPresetFileItem, preset.file));
}

/// Only a document that holds every item restores the defaults of those it lacks.
void CPluginState::RestoreCurrentPreset(const IReadDataStream& stream) {
    CCurrentPreset::SIdentity preset;
    if (stream.HasChanged())
        preset = m_parts.currentPreset.Get();
    stream.ReadText(kPresetNameItem, preset.name);
    if (Serialization::IsUndoContext(stream.GetContext()))
        stream.ReadText(kPresetFileItem, preset.file);
    preset.selectedFile = preset.file;
    m_parts.currentPreset.Set(preset);
}

} // namespace Quarx::Audio::Plugin
