#pragma once

#include "datamodel/factories/PropertyValueInterfaces.h"
#include "datamodel/info/DynamicPropertyValue.h"

#include <memory>

namespace Quarx::Testing {

/// A custom property value that stores a number and notes what it was told of its surroundings.
class CTestPropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                           public Audio::DSP::IAudioInit,
                           public Audio::Plugin::IPreferencesConnect {
public:
    explicit CTestPropertyValue(int initialNumber = 0) : number(initialNumber) {}

    /// The value must be of this class.
    static const CTestPropertyValue& From(const IDynamicPropertyValue& value);

    void* GetInterface(const char* typeId) override { return const_cast<void*>(GetConstInterface(typeId)); }
    const void* GetConstInterface(const char* typeId) const override;
    IDynamicPropertyValue* Clone() const override { return new CTestPropertyValue(*this); }
    bool IsEqual(const IDynamicPropertyValue& other) const override;
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    void SetAudioInitConfig(const Audio::DSP::CAudioInitSettings& settings) override { audioSettings = settings; }
    void ConnectPreferences(Runtime::INamedObjectsFactory&) override { hasPreferences = true; }
    void DisconnectPreferences() override { hasPreferences = false; }

    int number;
    Audio::DSP::CAudioInitSettings audioSettings;
    bool hasPreferences = false;

    /// Shared with every copy, so that a test can watch when the last one goes.
    std::shared_ptr<void> token;
};

} // namespace Quarx::Testing

QUARX_TYPE_INFO(Quarx::Testing::CTestPropertyValue, "CTestPropertyValue", "{6B0B6E0C-52D1-4C57-9A41-7E1C0F3D8A25}");
