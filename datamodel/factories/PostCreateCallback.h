#pragma once

#include "datamodel/factories/PropertyValueInterfaces.h"
#include "datamodel/info/CustomPropertyInfo.h"
#include "foundation/core/Command.h"
#include "foundation/core/Interfaces.h"

#include <memory>

namespace Quarx::Audio::Plugin {

/// The way to the plug-in's preference objects, which live in a higher layer.
class IPreferencesSource {
public:
    virtual ~IPreferencesSource() = default;

    /// A factory of thread-safe proxies of the preferences; null when there are none.
    virtual std::unique_ptr<Runtime::INamedObjectsFactory> CreatePreferencesFactory() = 0;
};

/// Hands the audio set-up to a value that wants it: the sample rate when that differs, then the whole record.
void ApplyAudioInitSettings(DataModel::Objects::IDynamicPropertyValue& value, const DSP::CAudioInitSettings& settings);

/// Offers a new value the metadata, the preferences and the audio set-up, in this order, each when it is given and
/// the value has the interface for it. Call before another thread can see the value.
void InitCustomPropertyValue(DataModel::Objects::IDynamicPropertyValue& value, const Runtime::IObjectFactory* metadata,
                             IPreferencesSource* preferences, const DSP::CAudioInitSettings* settings);

/// Sets up each value that a reader creates, for the description that it was last connected to.
template <class Value, class Info>
class IPostCreateCallBack : public virtual Core::TIArgCommand<Value>, public virtual Core::TIConnect<const Info> {};

class CCustomPropertyValuePostCreateCallback
    : public virtual IPostCreateCallBack<DataModel::Objects::IDynamicPropertyValue*,
                                         DataModel::Objects::IConstCustomPropertyInfo> {
public:
    /// Both are borrowed and may be null.
    CCustomPropertyValuePostCreateCallback(IPreferencesSource* preferences, const DSP::CAudioInitSettings* settings)
        : m_preferences(preferences), m_settings(settings) {}

    void Connect(const DataModel::Objects::IConstCustomPropertyInfo* info) override { m_info = info; }
    /// Ignores null.
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override;

private:
    IPreferencesSource* m_preferences;
    const DSP::CAudioInitSettings* m_settings;
    const DataModel::Objects::IConstCustomPropertyInfo* m_info = nullptr;
};

} // namespace Quarx::Audio::Plugin
