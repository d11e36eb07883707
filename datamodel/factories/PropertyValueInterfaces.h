#pragma once

#include "foundation/runtime/NamedObjectsFactory.h"
#include "foundation/runtime/ObjectFactory.h"

// The optional interfaces through which the value of a custom property learns of its surroundings.

namespace Quarx::Audio::DSP {

/// A channel count of -1 is not set.
struct CAudioInitSettings {
    double sampleRate = 0; ///< Hz
    int maxBlockSize = 0;  ///< Frames
    int inputCount = -1;
    int outputCount = -1;
    int inputBusCount = 0;
    int outputBusCount = 0;

    bool operator==(const CAudioInitSettings&) const = default;
};

class ISampleRate {
public:
    virtual ~ISampleRate() = default;

    /// In Hz.
    virtual void SetSampleRate(double sampleRate) = 0;
    virtual double GetSampleRate() const = 0;
};

class IAudioInit {
public:
    virtual ~IAudioInit() = default;

    virtual void SetAudioInitConfig(const CAudioInitSettings& settings) = 0;
};

} // namespace Quarx::Audio::DSP

namespace Quarx::Audio::Plugin {

class IMetadataConnect {
public:
    virtual ~IMetadataConnect() = default;

    /// The value may keep objects that it makes from the metadata, but not the metadata itself.
    virtual void ConnectAudioInitConfig(const Runtime::IObjectFactory& metadata) = 0;
    virtual void DisconnectAudioInitConfig() = 0;
};

class IPreferencesConnect {
public:
    virtual ~IPreferencesConnect() = default;

    /// The value may keep proxies that it makes with the factory, but not the factory itself.
    virtual void ConnectPreferences(Runtime::INamedObjectsFactory& preferences) = 0;
    virtual void DisconnectPreferences() = 0;
};

} // namespace Quarx::Audio::Plugin

QUARX_TYPE_INFO(Quarx::Audio::DSP::ISampleRate, "ISampleRate", "{574C8AD2-6323-4f69-8F26-2E156B5F914C}");
QUARX_TYPE_INFO(Quarx::Audio::DSP::IAudioInit, "IAudioInit", "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}");
QUARX_TYPE_INFO(Quarx::Audio::Plugin::IMetadataConnect, "IMetadataConnect", "{0C7CC0AC-17AF-464C-B487-4463DAC47516}");
QUARX_TYPE_INFO(Quarx::Audio::Plugin::IPreferencesConnect, "IPreferencesConnect",
                "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}");
