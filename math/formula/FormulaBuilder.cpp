/*
 * Walks a parsed formula from its root and joins operands with their operators into one function
 * object. BuildFromFormula takes the tree from ParseFormula, BuildNode chooses a step by the
 * node's kind, and the unary and binary steps call BuildNode again for their operands. Names are
 * resolved by virtual methods, so a derived builder can add variables or accept more functions. A
 * null from a step makes its callers answer null too, up to the whole formula, while smart
 * pointers free the parts already built.
 */
#include "math/formula/FormulaBuilder.h"

#include "foundation/core/TextFunctions.h"
#include "math/LibraryFunctions.h"
#include "math/algebra/Aggregates.h"
#include "math/algebra/Compositions.h"

#include <exception>
#include <numbers>

namespace Quarx::Math {

namespace {

namespace Library = FunctionsLibrary;
using Kind = FormulaNodeKind;

// The library's instance is shared, so this hands out a clone that a composition can own.
template <double (*F)(double)>
std::unique_ptr<IFunction> Unary() {
    return Core::CloneOf(TFunction<F>::GetInstance());
}

template <double (*F)(double, double)>
std::unique_ptr<IBinaryFunction> Binary() {
    return Core::CloneOf(TBinaryFunction<F>::GetInstance());
}

// A row holds a function that makes the object, not the object itself, so the tables can be
// constexpr and each hit gives a new object.
template <class Key, class Function>
struct TRow {
    Key key;
    std::unique_ptr<Function> (*create)();
};

// Kinds without a row, such as String and DateTime, find nothing here, which is how BuildNode
// comes to refuse them.
constexpr TRow<Kind, IBinaryFunction> kBinaryOperators[] = {
    {Kind::Or, Binary<&Library::Or>},
    {Kind::And, Binary<&Library::And>},
    {Kind::Equals, Binary<&Library::Equality>},
    {Kind::NotEquals, Binary<&Library::NotEqual>},
    {Kind::Lower, Binary<&Library::LowerThan>},
    {Kind::LowerOrEqual, Binary<&Library::LowerThanEqual>},
    {Kind::Greater, Binary<&Library::GreaterThan>},
    {Kind::GreaterOrEqual, Binary<&Library::GreaterThanEqual>},
    {Kind::Plus, Binary<&Library::Sum>},
    {Kind::Minus, Binary<&Library::Difference>},
    {Kind::Multiply, Binary<&Library::Product>},
    {Kind::Divide, Binary<&Library::Division>},
    {Kind::Modulo, Binary<&Library::Modulo>},
    {Kind::Power, Binary<&Library::Power>},
};

// Names must match exactly, including case: "sin" is found and "Sin" is not.
constexpr TRow<std::string_view, IFunction> kUnaryCalls[] = {
    {"exp", Unary<&Library::Exp>},     {"log", Unary<&Library::Log>},   {"cosh", Unary<&Library::Cosh>},
    {"sinh", Unary<&Library::Sinh>},   {"tanh", Unary<&Library::Tanh>}, {"sqrt", Unary<&Library::SquareRoot>},
    {"cos", Unary<&Library::Cos>},     {"sin", Unary<&Library::Sin>},   {"tan", Unary<&Library::Tan>},
    {"floor", Unary<&Library::Floor>}, {"ceil", Unary<&Library::Ceil>}, {"round", Unary<&Library::Round>},
    {"abs", Unary<&Library::Abs>},
};

// The number of arguments chooses the table, so min(x) is looked up among the unary calls and is
// unknown to the plain builder.
constexpr TRow<std::string_view, IBinaryFunction> kBinaryCalls[] = {
    {"min", Binary<&Library::Min>},
    {"max", Binary<&Library::Max>},
};

// Key is deduced from the rows alone. Without type_identity_t, a `const char*` name would conflict
// with the string_view of the rows instead of converting to it.
template <class Key, class Function, std::size_t Count>
std::unique_ptr<Function> CreateFrom(const TRow<Key, Function> (&rows)[Count], std::type_identity_t<Key> key) {
    const auto row = std::ranges::find(rows, key, &TRow<Key, Function>::key);
    return row == std::end(rows) ? nullptr : row->create();
}

// The type of the argument selects the overload, so BuildUnaryOperation can call Compose the same
// way for all three interfaces.
std::unique_ptr<IConstant> Compose(std::unique_ptr<IFunction> function, std::unique_ptr<IConstant> argument) {
    return std::unique_ptr<IConstant>(new CConstantComposition(function.release(), argument.release(), true));
}

std::unique_ptr<IFunction> Compose(std::unique_ptr<IFunction> function, std::unique_ptr<IFunction> argument) {
    auto composition = std::make_unique<CFunctionsComposition>(2, true);
    // The argument takes position 0 and the outer function position 1: for sin(x), x goes in first
    // and sin second.
    composition->SetFunction(0, argument.release());
    composition->SetFunction(1, function.release());
    return composition;
}

std::unique_ptr<IBinaryFunction> Compose(std::unique_ptr<IFunction> function,
                                         std::unique_ptr<IBinaryFunction> argument) {
    return std::unique_ptr<IBinaryFunction>(
        new CBinaryFunctionComposition(function.release(), argument.release(), true));
}

} // namespace

template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildFromFormula(const char* formula) -> Result {
    // Exceptions end here as null, for example bad_alloc, or out_of_range from `children.at` on a
    // node with too few children.
    try {
        const auto tree = ParseFormula(formula);
        return tree ? BuildNode(*tree) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// For sqrt(x), the root is an Identifier with the text "sqrt" and goes to BuildCall. Its child is
// a Parameter, whose own child holds the text "x" that BuildIdentifier receives.
template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildNode(const CFormulaNode& node) -> Result {
    switch (node.kind) {
    case Kind::Parameter:
        return BuildIdentifier(node.children.at(0).text.c_str());
    case Kind::Identifier:
        return BuildCall(node);
    case Kind::Negate:
        return BuildUnaryOperation(node, Unary<&Library::Negate>());
    case Kind::Not:
        return BuildUnaryOperation(node, Unary<&Library::Not>());
    case Kind::Boolean:
        return std::make_unique<Value>(node.text == "true" ? 1.0 : 0.0);
    case Kind::Integer:
    case Kind::Float: {
        double number = 0;
        // The test is on what TextToDouble returns and not on the number, so a literal is not
        // refused for being 0.
        return Core::TextToDouble(node.text.c_str(), number) > 0 ? std::make_unique<Value>(number) : nullptr;
    }
    default:
        return BuildBinaryOperation(node, CreateFrom(kBinaryOperators, node.kind));
    }
}

template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildCall(const CFormulaNode& node) -> Result {
    // Calls without arguments or with more than two are refused in derived builders as well, since
    // this method is not virtual.
    switch (node.children.size()) {
    case 1:
        return BuildUnaryOperation(node, CreateCalledFunction(node.text.c_str()));
    case 2:
        return BuildBinaryOperation(node, CreateCalledBinaryFunction(node.text.c_str()));
    default:
        return nullptr;
    }
}

template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildIdentifier(const char* name) -> Result {
    return Core::SafeStrEqual(name, "pi") ? std::make_unique<Value>(std::numbers::pi) : nullptr;
}

template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildUnaryOperation(const CFormulaNode& node,
                                                                      std::unique_ptr<IFunction> function) -> Result {
    // With an unknown function the argument is not built at all.
    Result argument = function ? BuildNode(node.children.at(0)) : nullptr;
    return argument ? Compose(std::move(function), std::move(argument)) : nullptr;
}

template <class I, class Value, class Combination>
auto TLocalFormulaBuilder<I, Value, Combination>::BuildBinaryOperation(const CFormulaNode& node,
                                                                       std::unique_ptr<IBinaryFunction> function)
    -> Result {
    // Each part is built only if the one before it succeeded, and nothing is released until all
    // three exist. In a constant formula 2*y, left holds 2, right comes out null because y is
    // unknown, and left and the product are freed on return.
    Result left = function ? BuildNode(node.children.at(0)) : nullptr;
    Result right = left ? BuildNode(node.children.at(1)) : nullptr;
    return Result(right ? new Combination(left.release(), right.release(), function.release(), true) : nullptr);
}

template <class I, class Value, class Combination>
std::unique_ptr<IFunction> TLocalFormulaBuilder<I, Value, Combination>::CreateCalledFunction(const char* name) {
    return CreateFrom(kUnaryCalls, name);
}

template <class I, class Value, class Combination>
std::unique_ptr<IBinaryFunction>
TLocalFormulaBuilder<I, Value, Combination>::CreateCalledBinaryFunction(const char* name) {
    return CreateFrom(kBinaryCalls, name);
}

// The template's methods are defined in this source file, so other sources can link only to the
// combinations instantiated here. A builder over another interface needs its own line.
template class TLocalFormulaBuilder<IConstant, CConstant, CConstantsCombination>;
template class TLocalFormulaBuilder<IFunction, CConstantFunction, CFunctionsCombination>;
template class TLocalFormulaBuilder<IBinaryFunction, CConstantBinaryFunction, CBinaryFunctionsCombination>;

auto CFunctionFormulaBuilder::BuildIdentifier(const char* name) -> Result {
    // The constant is tried first, so a variable that is named "pi" still reads as the number.
    if (Result constant = TLocalFormulaBuilder::BuildIdentifier(name))
        return constant;
    return m_variableName == name ? Unary<&Library::Identity>() : nullptr;
}

auto CBinaryFunctionFormulaBuilder::BuildIdentifier(const char* name) -> Result {
    if (Result constant = TLocalFormulaBuilder::BuildIdentifier(name))
        return constant;
    // If both variables have the same name, x takes every occurrence.
    if (m_xName == name)
        return Binary<&Library::X>();
    return m_yName == name ? Binary<&Library::Y>() : nullptr;
}

} // namespace Quarx::Math
