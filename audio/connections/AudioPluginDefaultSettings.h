#pragma once

#include "audio/connections/MIDICCSettingLists.h"
#include "foundation/core/CharString.h"

namespace Quarx::Audio::Plugin {

/// [not audio] The global settings, which all instances of a product share.
/// A setter takes effect in every instance at once; only `Save` writes the file.
class IAudioPluginDefaultSettings {
public:
    /// Beside the channels 1 to 16.
    static constexpr int kProgramChangeDisabled = -1;
    static constexpr int kProgramChangeOnAllChannels = 0;

    virtual ~IAudioPluginDefaultSettings() = default;

    /// The factory skin until another is set. Setting an empty path goes back to it.
    virtual Core::CCharString GetSkinFile() const = 0;
    virtual void SetSkinFile(const char* path) = 0;
    virtual Core::CCharString GetFactorySkinFile() const = 0;

    /// All four copy as `CopyMIDICCSettings` does.
    virtual void GetInputCCSettings(IMIDICCSettings& settings) const = 0;
    virtual void GetOutputCCSettings(IMIDICCSettings& settings) const = 0;
    virtual void SetInputCCSettings(const IConstMIDICCSettings& settings) = 0;
    virtual void SetOutputCCSettings(const IConstMIDICCSettings& settings) = 0;

    /// In outputs per second, kept within 1 to 1000.
    virtual double GetOutputRefreshRate() const = 0;
    virtual void SetOutputRefreshRate(double rate) = 0;

    virtual int GetProgramChangeChannel() const = 0;
    virtual void SetProgramChangeChannel(int channel) = 0;

    /// A failure leaves the old file as it was.
    virtual bool Save() = 0;
};

} // namespace Quarx::Audio::Plugin
