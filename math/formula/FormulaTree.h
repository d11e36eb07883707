#pragma once

#include <cstddef>
#include <memory>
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

class CFormulaRecognizers;

/// While one lives on a thread, the formulas parsed there share one set of the runtime's recognizers, which are costly
/// to make: each allocates and clears pools of tokens and trees. The set keeps what it made for each formula until it
/// is made again, after a number of formulas or a syntax error, so a scope spans one batch, such as a file being read.
/// Scopes nest, and an inner one parses with the set of the outermost, so that a batch made of batches, such as a
/// model read in two passes, makes its set once. A scope belongs to the thread that made it.
class CFormulaParsingScope {
public:
    CFormulaParsingScope();
    ~CFormulaParsingScope();
    CFormulaParsingScope(const CFormulaParsingScope&) = delete;
    CFormulaParsingScope& operator=(const CFormulaParsingScope&) = delete;

    /// The innermost scope of the calling thread, or null.
    static CFormulaParsingScope* GetCurrent();

    /// The recognizers set up for the text, which must outlive the parse; `Discard` after a failed parse.
    CFormulaRecognizers& Prepare(std::string& text, std::string& name);
    void Discard();

private:
    std::unique_ptr<CFormulaRecognizers> m_recognizers;
    CFormulaParsingScope* m_outer;
    int m_uses = 0;
};

/// [any] The tree of a formula, or nothing for a null text, a syntax error or a formula beyond the limits above.
/// Characters that start no token are skipped. Errors are described on the standard error stream.
std::optional<CFormulaNode> ParseFormula(const char* formula);

} // namespace Quarx::Math
