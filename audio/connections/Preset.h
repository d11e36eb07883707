#pragma once

#include "foundation/core/Vector.h"

namespace Quarx::Audio::Plugin {

/// One entry in the list of a plug-in's presets.
class IPreset {
public:
    virtual ~IPreset() = default;

    /// Never null.
    virtual const char* GetName() const = 0;

    /// Makes this the plug-in's current preset and loads it. Not on the audio thread.
    virtual bool Apply() = 0;
};

using IPresets = Containers::IVector<IPreset>;

} // namespace Quarx::Audio::Plugin
