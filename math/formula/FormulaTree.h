#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Quarx::Math {

enum class FormulaNodeKind {
    Parameter,  ///< An identifier used as a value; its one child is the identifier.
    Identifier, ///< Anywhere but under a parameter, a call whose children are the arguments.
    Negate,
    Not,
    Or,
    And,
    Equals,
    NotEquals,
    Lower,
    LowerOrEqual,
    Greater,
    GreaterOrEqual,
    Plus,
    Minus,
    Multiply,
    Divide,
    Modulo,
    Power,
    Integer,
    Float,
    Boolean,
    String,
    DateTime,
};

/// A node of a parsed formula. Parentheses leave no node.
struct CFormulaNode {
    FormulaNodeKind kind;
    std::string text; ///< The token as it was written.
    std::vector<CFormulaNode> children;
};

/// Parsing, evaluating, copying and saving a formula all recurse, so these limits keep it within any thread's stack.
inline constexpr std::size_t kMaxFormulaLength = 65536;
inline constexpr int kMaxFormulaParentheses = 128;
inline constexpr int kMaxFormulaDepth = 1024;

/// The tree of a formula, or nothing for a null text, a syntax error or a formula beyond the limits above.
/// Characters that start no token are skipped. Errors are described on the standard error stream. Any thread.
std::optional<CFormulaNode> ParseFormula(const char* formula);

} // namespace Quarx::Math
