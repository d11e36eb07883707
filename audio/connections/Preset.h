#pragma once

#include "foundation/core/Vector.h"

namespace Quarx::Audio::Plugin {

/// One entry in the list of a plug-in's presets, which owns it.
class IPreset {
public:
    virtual ~IPreset() = default;

    /// [main] Never null; the preset's, valid as long as the list is unchanged.
    virtual const char* GetName() const = 0;

    /// [main] Makes this the plug-in's current preset and loads it. False when it could not be loaded.
    virtual bool Apply() = 0;
};

using IPresets = Containers::IVector<IPreset>;

} // namespace Quarx::Audio::Plugin
