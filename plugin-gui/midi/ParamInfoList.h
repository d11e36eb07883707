#pragma once

#include "datamodel/info/ParamInfo.h"
#include "foundation/core/Vector.h"

#include <vector>

namespace Quarx::Audio::Plugin {

/// The descriptions, which stay their parameters', of one direction.
using ParamInfoList = std::vector<const DataModel::Objects::IConstParamInfo*>;

/// Null gives an empty list.
template <class Param>
ParamInfoList ListParamInfos(const Containers::IConstVector<Param>* params) {
    ParamInfoList infos;
    for (int index = 0; params && index < params->GetCount(); ++index)
        infos.push_back(&(*params)[index].GetInfo());
    return infos;
}

} // namespace Quarx::Audio::Plugin
