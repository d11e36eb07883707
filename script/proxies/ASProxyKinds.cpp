/*
 * Chooses and constructs the proxy type that fits a model object. A table holds the script name,
 * size, interface test and constructor of each kind, and the public functions look up its rows. A
 * caller finds the kind, reserves its size in a block, and constructs the proxy at that offset.
 */
#include "script/proxies/ASProxyKinds.h"

#include "foundation/runtime/DynamicObject.h"
#include "script/proxies/ASCollectionProxy.h"
#include "script/proxies/ASEventProviderProxy.h"
#include "script/proxies/ASValueProxies.h"

namespace Quarx::AppEngineAngelScript {

using Runtime::IDynamicObject;

namespace {

struct SKind {
    const char* typeName;
    size_t size;
    bool (*isOfferedBy)(IDynamicObject* object);
    CASProxyBase* (*construct)(void* place, CASProxyBlock& block, IDynamicObject* object);
};

template <class Proxy>
constexpr SKind Kind(const char* typeName) {
    // With equal alignment, any sum of proxy sizes is a valid offset for any kind, so proxies can
    // be packed without padding.
    static_assert(alignof(Proxy) == alignof(CASProxyBase));
    using Interface = typename Proxy::Interface;
    return {typeName, sizeof(Proxy),
            [](IDynamicObject* object) { return Runtime::QueryInterface<Interface>(object) != nullptr; },
            [](void* place, CASProxyBlock& block, IDynamicObject* object) -> CASProxyBase* {
                // The proxy adds itself to the block's list, and the block later destroys it in
                // place.
                return new (place) Proxy(block, Runtime::QueryInterface<Interface>(object));
            }};
}

/// Indexed by EProxyKind.
constexpr SKind kKinds[] = {
    {"Object", sizeof(CASProxyBase), [](IDynamicObject*) { return false; },
     [](void* place, CASProxyBlock& block, IDynamicObject*) { return new (place) CASProxyBase(block); }},
    Kind<CASCaptureParamProxy>("Param"),
    Kind<CASConstCaptureParamProxy>("ConstParam"),
    Kind<CASCaptureStringProxy>("String"),
    Kind<CASConstCaptureStringProxy>("ConstString"),
    Kind<CASCaptureCurveProxy>("Curve"),
    Kind<CASConstCaptureCurveProxy>("ConstCurve"),
    Kind<CASCaptureSurfaceProxy>("Surface"),
    Kind<CASConstCaptureSurfaceProxy>("ConstSurface"),
    Kind<CASConstActionProxy>("Action"),
    Kind<CASCollectionProxy>("Collection"),
    Kind<CASEventProviderProxy>("Event"),
};

const SKind& Row(EProxyKind kind) {
    return kKinds[static_cast<size_t>(kind)];
}

} // namespace

// The first matching row wins, so an object that offers both `Param` and `ConstParam` gets the
// former.
EProxyKind GetProxyKind(IDynamicObject* object) {
    for (const SKind& kind : kKinds) {
        // The row's position is the enum value, for example 9 for `kAction`, so both orders must
        // agree.
        if (kind.isOfferedBy(object))
            return static_cast<EProxyKind>(&kind - kKinds);
    }
    // The `Object` row refuses every object, which makes it the result only when all others have
    // refused.
    return EProxyKind::kObject;
}

const char* GetProxyTypeName(EProxyKind kind) {
    return Row(kind).typeName;
}

size_t GetProxySize(EProxyKind kind) {
    return Row(kind).size;
}

CASProxyBase& ConstructProxy(EProxyKind kind, CASProxyBlock& block, size_t offset, IDynamicObject* object) {
    return *Row(kind).construct(block.GetItem(offset), block, object);
}

} // namespace Quarx::AppEngineAngelScript
