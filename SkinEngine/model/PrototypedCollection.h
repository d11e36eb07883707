#pragma once

#include "datamodel/Collection.h"

namespace Quarx::AppEngine {

/// A collection as a build sees it. The prototypes that `PreCompile` makes stay until the scripts have learnt what an
/// item defines; then all are disconnected, and then all are removed.
class IPrototypedCollection : public virtual DataModel::IConstCollection {
public:
    virtual void DisconnectPrototype() = 0;
    virtual void RemovePrototype() = 0;
};

} // namespace Quarx::AppEngine
