/*
 * Turns the plain functions of FunctionsLibrary into objects behind IFunction and IBinaryFunction,
 * one class for each function. The function is a template argument, so an object holds no data and
 * its class alone says what it computes. The macros at the end pair each function with a type name
 * and an id. Because the template bodies stand here and not in the header, other source files can
 * link only to specialisations instantiated here.
 */
#include "math/LibraryFunctions.h"

#include "math/FunctionRegistration.h"

namespace Quarx::Math {

// Each F has its own instance, built on the first call. C++ makes that step thread-safe, and code
// that runs during static initialisation can call this too. Sharing one object works because there
// is no state that a borrower could change.
template <double (*F)(double)>
IFunction& TFunction<F>::GetInstance() {
    static TFunction instance;
    return instance;
}

template <double (*F)(double)>
double TFunction<F>::Evaluate(double x) const {
    return F(x);
}

// Overwrites the values in place; an empty span is left alone. F is fixed at compile time, so a
// whole block costs one virtual call instead of one for every value.
template <double (*F)(double)>
void TFunction<F>::EvaluateAll(std::span<double> values) const {
    for (double& value : values)
        value = F(value);
}

// Makes a new object rather than returning the shared instance, because the owner of a clone
// deletes it. There is no state to copy.
template <double (*F)(double)>
IFunction* TFunction<F>::Clone() const {
    return new TFunction;
}

// Inside the template, TFunction means this very specialisation, so the type id is asked for
// separately for each F.
template <double (*F)(double)>
const char* TFunction<F>::GetTypeId() const {
    return Runtime::TypeId<TFunction>();
}

template <double (*F)(double, double)>
IBinaryFunction& TBinaryFunction<F>::GetInstance() {
    static TBinaryFunction instance;
    return instance;
}

template <double (*F)(double, double)>
double TBinaryFunction<F>::Evaluate(double x, double y) const {
    return F(x, y);
}

template <double (*F)(double, double)>
IBinaryFunction* TBinaryFunction<F>::Clone() const {
    return new TBinaryFunction;
}

template <double (*F)(double, double)>
const char* TBinaryFunction<F>::GetTypeId() const {
    return Runtime::TypeId<TBinaryFunction>();
}

} // namespace Quarx::Math

// Builds the type name from pieces: # quotes an argument and adjacent literals join, so
// QUARX_UNARY(Square, id) yields "TFunction<&FunctionsLibrary::Square>". The function's address is
// fully qualified because the macros are used outside the namespace.
#define QUARX_LIBRARY_CLASS(Family, Interface, Name, id)                                                               \
    QUARX_FUNCTION_TEMPLATE(Family<&Quarx::Math::FunctionsLibrary::Name>, Interface,                                   \
                            #Family "<&FunctionsLibrary::" #Name ">", id)
#define QUARX_UNARY(Name, id) QUARX_LIBRARY_CLASS(TFunction, IFunction, Name, id)
#define QUARX_BINARY(Name, id) QUARX_LIBRARY_CLASS(TBinaryFunction, IBinaryFunction, Name, id)

// The id is all that is stored for such an object, so existing documents depend on it: keep an id
// once it is in use and give a new function a new one. With the ids of Max and Min swapped, a
// stored Max would come back as Min.
QUARX_UNARY(Identity, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}");
QUARX_UNARY(Negate, "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}");
QUARX_UNARY(Square, "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}");
QUARX_UNARY(SquareRoot, "{9BA5267D-D300-4315-8C25-BDF46423F139}");
QUARX_UNARY(Exp, "{40211AEA-B310-4254-BE94-B7E5B99CE707}");
QUARX_UNARY(Log, "{7367BBAB-A156-48b9-A512-4F1912C56839}");
QUARX_UNARY(NormExp, "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}");
QUARX_UNARY(NormLog, "{94E073D9-BACD-49be-B08C-A70980F5E84E}");
QUARX_UNARY(NormExp1, "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}");
QUARX_UNARY(NormLog1, "{10DF14BD-357A-4458-905B-369AD2FD8B21}");
QUARX_UNARY(NormExp2, "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}");
QUARX_UNARY(NormLog2, "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}");
QUARX_UNARY(NormExp3, "{F9CA1474-22AE-400b-AFC8-D9A077738A81}");
QUARX_UNARY(NormLog3, "{7F4CF089-3DF2-40e4-83F3-736603B40160}");
QUARX_UNARY(TodB, "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}");
QUARX_UNARY(FromdB, "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}");
QUARX_UNARY(Not, "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}");
QUARX_UNARY(Cos, "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}");
QUARX_UNARY(Sin, "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}");
QUARX_UNARY(Tan, "{4E0F4888-B561-4e5a-9563-315B667D1E18}");
QUARX_UNARY(Cosh, "{83C7C189-D7BB-4b92-899F-892D82545E44}");
QUARX_UNARY(Sinh, "{07429AE8-D018-4df8-B2F3-C9534773818F}");
QUARX_UNARY(Tanh, "{37350F24-0D6A-43ac-BAF2-EC78838DA237}");
QUARX_UNARY(Floor, "{D40F8690-718C-4618-8C0F-0557C0DE4093}");
QUARX_UNARY(Ceil, "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}");
QUARX_UNARY(Round, "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}");
QUARX_UNARY(Abs, "{7D162F87-5903-4052-9DE6-1A40211A5812}");

// The function must fit the pointer type of TBinaryFunction, so one that takes a single argument
// does not compile here.
QUARX_BINARY(Average, "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}");
QUARX_BINARY(Max, "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}");
QUARX_BINARY(Min, "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}");
QUARX_BINARY(Sum, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}");
QUARX_BINARY(Difference, "{B32E9916-D75D-4a9f-B240-C07B49A87E16}");
QUARX_BINARY(Product, "{6CD1764A-CCA1-4872-B522-E5D286388A08}");
QUARX_BINARY(Power, "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}");
QUARX_BINARY(Division, "{B5669294-5F80-4c67-B405-5D4B61363532}");
QUARX_BINARY(Module, "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}");
QUARX_BINARY(Distance, "{9704DD1D-629D-45ea-AB62-D54657D47EC9}");
QUARX_BINARY(Equality, "{63B8D979-D152-438a-87B6-B48231AA2B6E}");
QUARX_BINARY(NotEqual, "{BA4B3571-18B4-41af-90BE-C43889CFB186}");
QUARX_BINARY(LowerThan, "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}");
QUARX_BINARY(LowerThanEqual, "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}");
QUARX_BINARY(GreaterThan, "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}");
QUARX_BINARY(GreaterThanEqual, "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}");
QUARX_BINARY(And, "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}");
QUARX_BINARY(Or, "{31547569-62DE-4f2d-817B-E272ACD7E188}");
QUARX_BINARY(Modulo, "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}");
QUARX_BINARY(X, "{665E9CCB-3130-40d1-A010-CF45501EF826}");
QUARX_BINARY(Y, "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}");
