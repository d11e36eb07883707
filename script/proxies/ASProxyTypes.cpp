/*
 * Makes proxy types known to an AngelScript engine: the types themselves, their methods and
 * conversions, and the members and global variables that hold proxies. Types are all built by
 * `RegisterType`, which climbs from a kind through its base kinds and gives the new type the
 * methods listed for each, because registered types do not inherit from one another.
 * `RegisterProxyKind` makes the shared types, and `RegisterProxyClass` makes further classes that
 * convert to them, so a kind's type must be there before its classes, and a class before its
 * members. The engine's default namespace decides where a declaration lands and how its type names
 * are looked up.
 */
#include "script/proxies/ASProxyTypes.h"

#include "script/engine/ASEngine.h"
#include "script/engine/ASWords.h"
#include "script/proxies/ASCollectionProxy.h"
#include "script/proxies/ASEventProviderProxy.h"
#include "script/proxies/ASValueProxies.h"

#include <angelscript.h>

#include <limits>
#include <optional>

namespace Quarx::AppEngineAngelScript {

using namespace AngelScript;
using enum EProxyKind;

namespace {

constexpr const char* kProxyNamespace = "Qx";

/// The bytecode holds a property's offset in 16 bits.
constexpr size_t kMaxMemberOffset = std::numeric_limits<int16_t>::max();

// Scopes nest, since each puts back the namespace it found: `RegisterProxyKind` calls itself while
// its own scope is open.
class CScopedProxyNamespace {
public:
    explicit CScopedProxyNamespace(asIScriptEngine& engine)
        : m_engine(engine), m_previous(engine.GetDefaultNamespace()) {
        engine.SetDefaultNamespace(kProxyNamespace);
    }
    ~CScopedProxyNamespace() { m_engine.SetDefaultNamespace(m_previous.c_str()); }

private:
    asIScriptEngine& m_engine;
    // A copy, because the text that `GetDefaultNamespace` returns belongs to the engine, which is
    // about to switch to another namespace.
    std::string m_previous;
};

// The library has one converter for each size of member function pointer, as that size depends on
// the compiler and the class. Picking it by `sizeof` lets one template serve every method in the
// table.
template <class Method>
asSFuncPtr Bind(Method method) {
    return asSMethodPtr<sizeof method>::Convert(method);
}

struct SMethod {
    EProxyKind kind;
    const char* declaration;
    asSFuncPtr function;
};

/// The methods that each kind adds to those of its base kind.
const auto& GetMethods() {
    using ConstParam = CASConstCaptureParamProxy;
    using Param = CASCaptureParamProxy;
    using ConstString = CASConstCaptureStringProxy;
    using String = CASCaptureStringProxy;

    // The type names in these declarations are unqualified, so they resolve only while the proxy
    // namespace is the default one. They also set the order of registration: `String` methods name
    // `ConstString`, and those of `Event` name `CallbackFunc`.
    static const SMethod methods[] = {
        {kConstParam, "double opImplConv() const", Bind(&ConstParam::Get)},
        {kConstParam, "double opAdd(double) const", Bind(&ConstParam::Combine<std::plus<>>)},
        {kConstParam, "double opSub(double) const", Bind(&ConstParam::Combine<std::minus<>>)},
        {kConstParam, "double opMul(double) const", Bind(&ConstParam::Combine<std::multiplies<>>)},
        {kConstParam, "double opDiv(double) const", Bind(&ConstParam::Combine<std::divides<>>)},
        {kParam, "Param &opAssign(double)", Bind(&Param::Set)},
        {kParam, "Param &opAssign(bool)", Bind(&Param::SetBool)},
        {kParam, "Param &opPostInc()", Bind(&Param::Increment)},
        {kParam, "Param &opPostDec()", Bind(&Param::Decrement)},
        {kParam, "Param &opAddAssign(double)", Bind(&Param::SetCombined<std::plus<>>)},
        {kParam, "Param &opSubAssign(double)", Bind(&Param::SetCombined<std::minus<>>)},
        {kParam, "Param &opMulAssign(double)", Bind(&Param::SetCombined<std::multiplies<>>)},
        {kParam, "Param &opDivAssign(double)", Bind(&Param::SetCombined<std::divides<>>)},
        {kConstString, "string opImplConv() const", Bind(&ConstString::Get)},
        {kConstString, "string opAdd(const ConstString &in) const", Bind(&ConstString::JoinObject)},
        {kConstString, "string opAdd(const string &in) const", Bind(&ConstString::JoinText)},
        {kString, "String &opAssign(const string&)", Bind(&String::SetText)},
        {kString, "String &opAssign(const ConstString&)", Bind(&String::SetObject)},
        {kString, "String &opAddAssign(const ConstString&)", Bind(&String::AppendObject)},
        {kString, "String &opAddAssign(const string&)", Bind(&String::AppendText)},
        {kConstCurve, "double opCall(double)const", Bind(&CASConstCaptureCurveProxy::Evaluate)},
        {kCurve, "Curve &opAssign(const Curve & )", Bind(&CASCaptureCurveProxy::SetObject)},
        {kCurve, "Curve &opAssign(const ConstCurve & )", Bind(&CASCaptureCurveProxy::SetObject)},
        {kConstSurface, "double opCall(double,double)const", Bind(&CASConstCaptureSurfaceProxy::Evaluate)},
        {kSurface, "Surface &opAssign(const Surface & )", Bind(&CASCaptureSurfaceProxy::SetObject)},
        {kSurface, "Surface &opAssign(const ConstSurface & )", Bind(&CASCaptureSurfaceProxy::SetObject)},
        {kAction, "void opCall()", Bind(&CASConstActionProxy::Execute)},
        {kEvent, "Event& opAddAssign(CallbackFunc@ cb)", Bind(&CASEventProviderProxy::AddCallback)},
        {kEvent, "Event& opSubAssign(CallbackFunc@ cb)", Bind(&CASEventProviderProxy::RemoveCallback)},
    };
    return methods;
}

// Gives the next step of the chain that `RegisterType` and `RegisterProxyKind` climb, such as
// kParam, kConstParam, kObject. The empty result for kObject is what ends both walks.
std::optional<EProxyKind> GetBaseKind(EProxyKind kind) {
    switch (kind) {
    case kObject:
        return std::nullopt;
    case kParam:
        return kConstParam;
    case kString:
        return kConstString;
    case kCurve:
        return kConstCurve;
    case kSurface:
        return kConstSurface;
    default:
        return kObject;
    }
}

void RegisterMethod(asIScriptEngine& engine, const std::string& type, const std::string& declaration,
                    const asSFuncPtr& function) {
    engine.RegisterObjectMethod(type.c_str(), declaration.c_str(), function, asCALL_THISCALL);
}

/// Values convert with `opImplConv`, handles and references with `opImplCast`.
void RegisterConversion(asIScriptEngine& engine, const std::string& type, const std::string& target) {
    // For the target "Param" this yields "Param& opImplConv()", "Param@+ opImplCast()" and a const
    // form of the latter. With "@+" the library itself counts the reference for the handle it
    // returns, so `Self` need not do so.
    for (const auto& declaration :
         {target + "& opImplConv()", target + "@+ opImplCast()", "const " + target + "@+ opImplCast() const"})
        RegisterMethod(engine, type, declaration, Bind(&CASProxyBase::Self));
}

/// The type has no factory: scripts cannot make proxies.
void RegisterType(asIScriptEngine& engine, EProxyKind kind, const std::string& type) {
    // The size is 0 because the engine never allocates a reference type; it only counts references
    // through the two behaviours below.
    engine.RegisterObjectType(type.c_str(), 0, asOBJ_REF);
    engine.RegisterObjectBehaviour(type.c_str(), asBEHAVE_ADDREF, "void f()", Bind(&CASProxyBase::AddRef),
                                   asCALL_THISCALL);
    engine.RegisterObjectBehaviour(type.c_str(), asBEHAVE_RELEASE, "void f()", Bind(&CASProxyBase::Release),
                                   asCALL_THISCALL);

    // A class "Gain" of kind kParam gets the `Param` methods, then those of `ConstParam`, then
    // those of `Object`, and a conversion to each of the three. The type "Param" itself takes the
    // same walk but gets only the last two conversions.
    for (std::optional ancestor = kind; ancestor; ancestor = GetBaseKind(*ancestor)) {
        for (const SMethod& method : GetMethods()) {
            if (method.kind == ancestor)
                RegisterMethod(engine, type, method.declaration, method.function);
        }
        // kCollection has no type of its own to convert to, as `RegisterProxyKind` puts `Object`
        // in its place. The second test keeps a type from converting to itself.
        if (ancestor != kCollection && type != GetProxyTypeName(*ancestor))
            RegisterConversion(engine, type, GetProxyTypeName(*ancestor));
    }
}

// The tokenizer reads just the first token, so its length must cover the whole name: "dsp.gain"
// starts with an identifier of length 3 but is 8 long, and is turned down. Reserved words come
// back as another token class.
bool IsIdentifier(const asIScriptEngine& engine, const std::string& name) {
    asUINT length = 0;
    return !name.empty() && engine.ParseToken(name.c_str(), name.size(), &length) == asTC_IDENTIFIER &&
           length == name.size();
}

// Compares names alone, whatever the parameters: a sub-object called "opCall" clashes with the
// method of a curve's class.
bool HasMethod(const asITypeInfo& type, const std::string& name) {
    for (asUINT index = 0; index < type.GetMethodCount(); ++index) {
        if (name == type.GetMethodByIndex(index)->GetName())
            return true;
    }
    return false;
}

// Functions are compared by their bare name in whatever namespace they stand, while types and
// variables are looked up from the engine's current default namespace. A negative index means that
// there is no such variable.
bool IsGlobalNameTaken(const asIScriptEngine& engine, const std::string& name) {
    for (asUINT index = 0; index < engine.GetGlobalFunctionCount(); ++index) {
        if (name == engine.GetGlobalFunctionByIndex(index)->GetName())
            return true;
    }
    return engine.GetTypeInfoByName(name.c_str()) || engine.GetGlobalPropertyIndexByName(name.c_str()) >= 0;
}

/// The kinds that have a type of their own, with the names by which scripts reach them.
constexpr std::pair<EProxyKind, std::string_view> kNamedKinds[] = {
    {kObject, "Object"},      {kEvent, "Event"},
    {kEvent, "CallbackFunc"}, {kConstParam, "ConstParam"},
    {kParam, "Param"},        {kConstCurve, "ConstCurve"},
    {kCurve, "Curve"},        {kConstSurface, "ConstSurface"},
    {kSurface, "Surface"},    {kConstString, "ConstString"},
    {kString, "String"},      {kAction, "Action"},
};

} // namespace

void RegisterProxyKind(asIScriptEngine& engine, EProxyKind kind) {
    if (kind == kCollection)
        return RegisterProxyKind(engine, kObject);
    const CScopedProxyNamespace scope(engine);
    // Makes repeated calls harmless and stops the recursion at a base that several kinds share. A
    // second registration of the same name would be a refused declaration.
    if (engine.GetTypeInfoByName(GetProxyTypeName(kind)))
        return;
    // The base goes first, because the methods and conversions of this type name it. For kParam
    // the order is `Object`, `ConstParam`, `Param`.
    if (const auto base = GetBaseKind(kind))
        RegisterProxyKind(engine, *base);
    // The callback type must exist before the `Event` methods that take a handle to it are parsed.
    if (kind == kEvent)
        engine.RegisterFuncdef("void CallbackFunc()");
    RegisterType(engine, kind, GetProxyTypeName(kind));
}

// `CallbackFunc` stands in the table under kEvent, so a text that names only the callback
// registers `Event` along with it.
void RegisterProxyTypesNamedIn(asIScriptEngine& engine, std::string_view text) {
    AngelScriptEngine::ForEachWord(text, [&](std::string_view word) {
        for (const auto& [kind, name] : kNamedKinds) {
            if (word == name)
                RegisterProxyKind(engine, kind);
        }
    });
}

// `className` must be new to the namespace, and `elementType`, unless empty, must be registered
// already, since the index operators return references to it.
void RegisterProxyClass(asIScriptEngine& engine, EProxyKind kind, const std::string& className,
                        const std::string& elementType) {
    RegisterProxyKind(engine, kind);
    const CScopedProxyNamespace scope(engine);
    RegisterType(engine, kind, className);
    if (elementType.empty())
        return;
    // Both operators lead to the same function; the const form serves scripts that hold the
    // collection as const.
    for (const auto& declaration : {elementType + "& opIndex(uint)", "const " + elementType + "& opIndex(uint)const"})
        RegisterMethod(engine, className, declaration, Bind(&CASCollectionProxy::GetElement));
}

// The class must be registered before its members, as the result of its lookup is dereferenced
// without a test. An offset of 32767 is still taken and 32768 is left out, which also keeps the
// cast to int exact.
bool RegisterProxyMember(asIScriptEngine& engine, const std::string& className, const std::string& type,
                         const std::string& name, size_t offset) {
    const CScopedProxyNamespace scope(engine);
    if (offset > kMaxMemberOffset || !IsIdentifier(engine, name) ||
        HasMethod(*engine.GetTypeInfoByName(className.c_str()), name))
        return false;
    return engine.RegisterObjectProperty(className.c_str(), (type + " " + name).c_str(), static_cast<int>(offset)) >= 0;
}

bool RegisterProxyGlobal(asIScriptEngine& engine, const std::string& type, const std::string& name, void* proxy) {
    // A name of an add-on not registered yet is taken all the same.
    if (AngelScriptEngine::CASEngine* const owner = AngelScriptEngine::CASEngine::Of(engine))
        owner->RegisterAddOnsNamedIn(name);
    // Comes after the add-ons, since their functions and types count as taken only once they are
    // registered.
    if (!IsIdentifier(engine, name) || IsGlobalNameTaken(engine, name))
        return false;
    // No proxy namespace is set here, so only the type is qualified: "Qx::Param gain" declares a
    // variable that scripts reach as plain `gain`. The engine keeps the address and does not copy
    // the proxy, which therefore has to outlive the scripts that use it.
    const std::string declaration = std::string(kProxyNamespace) + "::" + type + " " + name;
    return engine.RegisterGlobalProperty(declaration.c_str(), proxy) >= 0;
}

} // namespace Quarx::AppEngineAngelScript
