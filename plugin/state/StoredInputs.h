#pragma once

#include "audio/filter/ParamsValues.h"
#include "datamodel/factories/PostCreateCallback.h"
#include "foundation/serialization/DataStream.h"
#include "plugin/values/PluginInputs.h"

#include <optional>
#include <vector>

namespace Quarx::Audio::Plugin {

/// A plug-in's inputs on their way from a state: read whole first, and applied only if all of the state was sound.
class CStoredInputs {
public:
    static bool Write(CPluginInputs& inputs, Serialization::IWriteDataStream& stream);

    /// The inputs are borrowed.
    explicit CStoredInputs(CPluginInputs& inputs) : m_inputs(inputs) {}

    /// The callback sets up each new custom property value before its content is read.
    bool Read(const Serialization::IReadDataStream& stream, CCustomPropertyValuePostCreateCallback& callback);

    /// Once, after a successful read. Inputs that the state does not reach go back to their defaults; only the bypass
    /// stays as it is. From a difference snapshot of the undo history, only what it holds changes.
    void Apply();

private:
    template <class Object>
    using TValues = std::vector<Core::TValueCopy<typename Object::ValueType>>;

    bool ReadParams(const Serialization::IReadDataStream& stream);

    CPluginInputs& m_inputs;
    std::optional<bool> m_bypass;
    DSP::CDynamicParamsValues m_params;
    TValues<DataModel::ICaptureString> m_strings;
    TValues<DataModel::ICaptureCurve> m_curves;
    TValues<DataModel::ICaptureSurface> m_surfaces;
    TValues<DataModel::ICaptureCustomProperty> m_customProperties;
};

} // namespace Quarx::Audio::Plugin
