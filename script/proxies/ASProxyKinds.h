#pragma once

#include "script/proxies/ASProxyBase.h"

namespace Quarx::Runtime {
class IDynamicObject;
}

namespace Quarx::AppEngineAngelScript {

/// In the order in which an object is asked for its interfaces; `kObject` is for one that has none of them.
enum class EProxyKind {
    kObject,
    kParam,
    kConstParam,
    kString,
    kConstString,
    kCurve,
    kConstCurve,
    kSurface,
    kConstSurface,
    kAction,
    kCollection,
    kEvent,
};

/// The object may be null.
EProxyKind GetProxyKind(Runtime::IDynamicObject* object);

/// The name in the script namespace of the proxy types.
const char* GetProxyTypeName(EProxyKind kind);

/// In bytes; always a multiple of every proxy's alignment.
size_t GetProxySize(EProxyKind kind);

/// Constructs the kind's proxy at the offset. It is dead when the object is null or lacks the kind's interface.
CASProxyBase& ConstructProxy(EProxyKind kind, CASProxyBlock& block, size_t offset, Runtime::IDynamicObject* object);

} // namespace Quarx::AppEngineAngelScript
