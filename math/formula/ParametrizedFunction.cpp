/*
 * Compiles a formula in which unknown names become parameters that can be set later without
 * compiling again. The builder asks the plain builder first, and for a name it does not know it
 * adds a placeholder node and notes its address under that name. CreateParametrized then moves the
 * finished formula and the noted addresses into one TParametrizedFunction. Its setters look up a
 * name and change the nodes inside the formula directly, so the next evaluation sees the new value
 * or function.
 */
#include "math/formula/ParametrizedFunction.h"

#include "foundation/core/StdIterator.h"
#include "foundation/core/TextMap.h"
#include "math/algebra/Proxies.h"
#include "math/formula/FormulaBuilder.h"

#include <span>

namespace Quarx::Math {

namespace {

/// The nodes of a compiled formula that stand for each name. The formula owns them.
template <class Node>
class TOccurrences {
public:
    // The caller receives the node and only its address stays here, so the addresses are good only
    // while the formula that takes the node exists.
    std::unique_ptr<Node> Add(const char* name) {
        auto node = std::make_unique<Node>();
        m_nodes[name].push_back(node.get());
        return node;
    }

    // A null or unknown name gives an empty span. Otherwise the span views the stored vector, so
    // it must not be kept across an Add.
    std::span<Node* const> Find(const char* name) const {
        const auto entry = name ? m_nodes.find(name) : m_nodes.end();
        return entry == m_nodes.end() ? std::span<Node* const>() : entry->second;
    }

    auto CreateNamesIterator() const {
        using namespace Containers;
        return std::make_unique<TStdConstValueIterator<const char*, Map, TStdPairFirstValueAccess>>(m_nodes);
    }

private:
    using Map = CoreUtilities::TTextMap<std::vector<Node*>>;

    Map m_nodes;
};

/// All the proxies of a name share one clone, which the first owns.
template <class Proxy, class Function>
bool ShareClone(std::span<Proxy* const> proxies, const Function& function) {
    // Returning before Clone matters: with no proxy to own it, the clone would leak.
    if (proxies.empty())
        return false;
    const Function* clone = function.Clone();
    // In f(x)+f(1) there are two proxies for f. Both get the same clone, the first with `owned`
    // true and the second with false, so it is deleted once.
    for (Proxy* proxy : proxies)
        proxy->SetFunction(clone, proxy == proxies.front());
    return true;
}

template <class Value>
struct TParameters {
    TOccurrences<Value> values;
    TOccurrences<CFunctionProxy> functions;
    TOccurrences<CBinaryFunctionProxy> binaryFunctions;
};

/// Makes a parameter of every name that the plain builder does not know.
template <class Builder>
class TParametrizedFunctionFormulaBuilder final : public Builder {
public:
    using Builder::Builder;

    // Empties the builder's own record, so it is called once, after a successful build.
    TParameters<typename Builder::StoredValue> TakeParameters() { return std::move(m_parameters); }

private:
    // In a*x+a with the variable x, each a adds a node of its own under one name.
    // SetParameter("a", 2) then changes both, and the formula gives 2x+2.
    typename Builder::Result BuildIdentifier(const char* name) override {
        auto known = Builder::BuildIdentifier(name);
        return known ? std::move(known) : m_parameters.values.Add(name);
    }

    // Only a name unknown for this number of arguments gets here: sin(a) uses the library, while
    // sin(a, b) makes a parameter "sin" of two arguments.
    std::unique_ptr<IFunction> CreateCalledFunction(const char* name) override {
        auto known = Builder::CreateCalledFunction(name);
        return known ? std::move(known) : m_parameters.functions.Add(name);
    }

    std::unique_ptr<IBinaryFunction> CreateCalledBinaryFunction(const char* name) override {
        auto known = Builder::CreateCalledBinaryFunction(name);
        return known ? std::move(known) : m_parameters.binaryFunctions.Add(name);
    }

    TParameters<typename Builder::StoredValue> m_parameters;
};

template <class Interface, class Value>
class TParametrizedFunction final : public TIParametrizedFunction<Interface> {
public:
    using Names = std::unique_ptr<typename TIParametrizedFunction<Interface>::NamesIterator>;

    TParametrizedFunction(std::unique_ptr<Interface> function, TParameters<Value> parameters)
        : m_function(std::move(function)), m_parameters(std::move(parameters)) {}

    const Interface* GetFunction() const override { return m_function.get(); }

    // A name that occurs only as a function is not found here, because each kind of parameter has
    // its own map.
    bool SetParameter(const char* name, double value) override {
        const auto holders = m_parameters.values.Find(name);
        for (Value* holder : holders)
            holder->SetValue(value);
        return !holders.empty();
    }

    bool SetFunctionParameter(const char* name, const IFunction& function) override {
        return ShareClone(m_parameters.functions.Find(name), function);
    }

    bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) override {
        return ShareClone(m_parameters.binaryFunctions.Find(name), function);
    }

    Names GetParameters() const override { return m_parameters.values.CreateNamesIterator(); }
    Names GetFunctionParameters() const override { return m_parameters.functions.CreateNamesIterator(); }
    Names GetBinaryFunctionParameters() const override { return m_parameters.binaryFunctions.CreateNamesIterator(); }

private:
    std::unique_ptr<Interface> m_function;
    // Holds addresses of nodes inside `m_function`, so neither member may be replaced without the
    // other.
    TParameters<Value> m_parameters;
};

template <class Builder, class... Name>
TIParametrizedFunction<typename Builder::Interface>* CreateParametrized(const char* formula, Name... variableNames) {
    // Without variable names, as for a constant, the braces are empty and the builder is
    // default-constructed.
    TParametrizedFunctionFormulaBuilder<Builder> builder{variableNames...};
    auto function = builder.BuildFromFormula(formula);
    // After a failed build the noted addresses point to freed nodes, so they are dropped with the
    // builder and never taken.
    return function ? new TParametrizedFunction(std::move(function), builder.TakeParameters()) : nullptr;
}

} // namespace

TIParametrizedFunction<IConstant>* CreateParametrizedConstantFromFormula(const char* formula) {
    return CreateParametrized<CConstantFormulaBuilder>(formula);
}

TIParametrizedFunction<IFunction>* CreateParametrizedFunctionFromFormula(const char* formula,
                                                                         const char* variableName) {
    return CreateParametrized<CFunctionFormulaBuilder>(formula, variableName);
}

TIParametrizedFunction<IBinaryFunction>*
CreateParametrizedBinaryFunctionFromFormula(const char* formula, const char* xName, const char* yName) {
    return CreateParametrized<CBinaryFunctionFormulaBuilder>(formula, xName, yName);
}

} // namespace Quarx::Math
