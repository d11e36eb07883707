/*
 * Builds one parameter object for each description, in the same order, and later copies a whole
 * row of values into them by index. The template argument sets the interface through which the
 * parameters are seen.
 */
#pragma once

#include "audio/filter/Filter.h"
#include "datamodel/objects/MTCaptureParam.h"
#include "foundation/core/Collection.h"

namespace Quarx::Audio::Plugin {

/// [any] One parameter for each description, at its default.
template <class Interface>
class TParamCollection : public CoreUtilities::TCollection<DataModel::Objects::CMTCaptureParam, Interface> {
public:
    explicit TParamCollection(const DSP::IParamInfos& infos) {
        for (const auto& info : infos)
            this->Append(std::make_unique<DataModel::Objects::CMTCaptureParam>(info));
    }

    /// [any]
    void SetValues(const DSP::IConstParamsValues& values) {
        // The parameters set the count, so there must be at least as many values.
        for (int index = 0; index < this->GetCount(); ++index)
            (*this)[index].SetValue(values[index]);
    }
};

using CInputParams = TParamCollection<DataModel::ICaptureParam>;
using COutputParams = TParamCollection<DataModel::IConstCaptureParam>;

} // namespace Quarx::Audio::Plugin
