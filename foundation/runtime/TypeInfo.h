#pragma once

#include <type_traits>

namespace Quarx::Core {
class IEventProvider;
class IRefreshTime;
class IValueChangedEventProvider;
} // namespace Quarx::Core

namespace Quarx::Runtime {

class IRTTypeInfo {
public:
    virtual ~IRTTypeInfo() = default;
    virtual const char* GetName() const = 0;
    /// A GUID in braces. Ids are stored in documents and compared as exact, case-sensitive texts.
    virtual const char* GetId() const = 0;
};

/// Holds `kName` and `kId`; specialised by `QUARX_TYPE_INFO`.
template <class T>
struct TTypeIdentity;

template <class T>
constexpr const char* TypeId() {
    return TTypeIdentity<std::remove_cv_t<T>>::kId;
}

template <class T>
constexpr const char* TypeName() {
    return TTypeIdentity<std::remove_cv_t<T>>::kName;
}

/// The type record of T as an object, for code that learns the type at run time.
template <class T>
class TTypeInfo final : public IRTTypeInfo {
public:
    static const TTypeInfo& Instance() {
        static const TTypeInfo instance;
        return instance;
    }

    const char* GetName() const override { return TypeName<T>(); }
    const char* GetId() const override { return TypeId<T>(); }
};

} // namespace Quarx::Runtime

/// Declares the type record of a type, beside that type and outside every namespace.
/// A type whose name holds a comma needs an alias.
#define QUARX_TYPE_INFO(Type, name, id)                                                                                \
    template <>                                                                                                        \
    struct Quarx::Runtime::TTypeIdentity<Type> {                                                                       \
        static constexpr const char* kName = name;                                                                     \
        static constexpr const char* kId = id;                                                                         \
    }

QUARX_TYPE_INFO(float, "Float32", "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}");
QUARX_TYPE_INFO(double, "Float64", "{78341601-E4A6-4c98-88F4-79B2619C9AE1}");
QUARX_TYPE_INFO(int, "Int32", "{3D11DCDA-619C-4c63-A566-527B32603438}");
QUARX_TYPE_INFO(unsigned int, "Uint32", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}");
QUARX_TYPE_INFO(char, "char", "{48317915-FFB3-43b3-BE98-21A9441D79C3}");
QUARX_TYPE_INFO(unsigned char, "unsigned char", "{A96B382D-2DC3-43b7-81EA-659C058052E3}");
QUARX_TYPE_INFO(long, "long", "{A898C9B1-23FF-4e0f-B553-1C42BB381B19}");
QUARX_TYPE_INFO(unsigned long, "unsigned long", "{E92FC8A6-9D03-477b-A398-00C2F51CED99}");
QUARX_TYPE_INFO(bool, "bool", "{6E9BB86C-F5DD-4a4e-BEC5-1085271310E1}");
QUARX_TYPE_INFO(float*, "Float32*", "{BA2F0DD1-981B-4e8f-B591-D73382EBE196}");
QUARX_TYPE_INFO(double*, "Float64*", "{F0CDC7F7-652A-4060-9F5C-0F90E981AE6E}");
QUARX_TYPE_INFO(int*, "Int32*", "{0F264C9C-BBCC-4ae1-839A-F8BD15EEC075}");
// Shares its id with unsigned int, and stored documents may rely on that.
QUARX_TYPE_INFO(unsigned int*, "Uint32*", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}");
QUARX_TYPE_INFO(unsigned char*, "unsigned char*", "{CBB2F3DB-5FBB-4e6c-A371-58431A03953D}");
QUARX_TYPE_INFO(char*, "char*", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}");
QUARX_TYPE_INFO(long*, "long*", "{2733C1C6-A8B6-4b33-9705-3E531A47E993}");
QUARX_TYPE_INFO(unsigned long*, "unsigned long*", "{DA1D5872-B240-47a7-B673-13255E112184}");
QUARX_TYPE_INFO(bool*, "bool*", "{99E4F6D8-436A-43f2-A427-80D5CB6EDAC2}");

QUARX_TYPE_INFO(Quarx::Core::IRefreshTime, "IRefreshTime", "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}");
QUARX_TYPE_INFO(Quarx::Core::IEventProvider, "IEventProvider", "{BC06277B-720E-490E-A863-C52138618F0B}");
QUARX_TYPE_INFO(Quarx::Core::IValueChangedEventProvider, "IValueChangedEventProvider",
                "{DC3A7CEB-F679-4717-9E05-43AA308C0208}");
