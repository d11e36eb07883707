#pragma once

namespace Quarx::Audio::Plugin {

/// What a product chooses about its plug-in.
struct CAudioPluginOptions {
    /// Without it the host is given an empty state, and the editor saves no presets.
    bool stateSavingEnabled = true;
    int undoHistorySize = 128;
    bool reserved1 = false;
    /// Whether incoming controllers move parameters.
    bool midiControl = true;
    /// Whether the host sees the plug-in's variants under plain numbers rather than under four digits.
    bool numericTypeIDs = false;
    bool reserved2 = false;
    /// Custom property values are destroyed only on the thread that built the plug-in or last ran its idle command.
    bool customPropertiesOnOwnerThread = false;
    /// The editor runs the idle command even without the option above.
    bool needsIdleCommand = false;
    /// Off for a model whose state belongs to the session, as the bypass does.
    bool modelInPresets = true;

    bool operator==(const CAudioPluginOptions&) const = default;
};

} // namespace Quarx::Audio::Plugin
