#include "script/engine/ASSourceMeasure.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Quarx::AngelScriptEngine {

namespace {

constexpr std::string_view kOperatorCharacters = "+-*/%&|^<>=!~?:@";
/// The operators of the language, each longer one before those that begin it.
constexpr std::array<std::string_view, 40> kOperators = {
    ">>>=", ">>>", "<<=", ">>=", "**=", "==", "!=", "<=", ">=", "&&", "||", "^^", "<<", ">>",
    "++",   "--",  "+=",  "-=",  "*=",  "/=", "%=", "&=", "|=", "^=", "::", "**", "+",  "-",
    "*",    "/",   "%",   "&",   "|",   "^",  "~",  "!",  "<",  ">",  "=",  "?"};
static_assert(std::ranges::all_of(kOperators, [](std::string_view candidate) {
    return kOperatorCharacters.find(candidate.front()) != std::string_view::npos;
}));
/// A string literal beside one of these makes the library's compiler fail an assertion.
constexpr std::array<std::string_view, 13> kBitwiseOperators = {"&",  "|",  "^",  "~",   "<<",  ">>",  ">>>",
                                                                "&=", "|=", "^=", "<<=", ">>=", ">>>="};
/// An `else` goes on nesting where its `if` stands.
constexpr std::array<std::string_view, 5> kStatementKeywords = {"if", "for", "while", "do", "switch"};
constexpr std::array<std::string_view, 5> kScopeKeywords = {"class", "interface", "namespace", "enum", "mixin"};
/// What may follow the type that begins a declaration: its variable's name, or more of the type.
constexpr std::array<std::string_view, 4> kAfterTypes = {"@", "<", "[", "::"};
/// The library looks at a variable of its scope in about this part of the time that it takes for a token.
constexpr std::size_t kVariableLooksPerToken = 32;

// As the "C" locale classes them, whatever the thread's locale: the library's own tokens are of ASCII.
bool IsWordCharacter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_';
}

bool IsSpace(char character) {
    return std::string_view(" \t\n\v\f\r").find(character) != std::string_view::npos;
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (const std::string_view candidate : words) {
        if (word == candidate)
            return true;
    }
    return false;
}

/// One token at a time, with its place; comments and literals are passed over.
class CTokenReader {
public:
    explicit CTokenReader(std::string_view text) : m_text(text) {}

    /// Empty at the end. A literal comes back as one quote character.
    std::string_view Next() {
        SkipSpaceAndComments();
        row = m_row;
        column = m_column;
        if (m_position >= m_text.size())
            return {};
        const char first = m_text[m_position];
        if (first == '"' || first == '\'') {
            SkipLiteral(first);
            return m_text.substr(m_position - 1, 1);
        }
        // Every operator starts with one of these, which starts no word.
        for (const std::string_view candidate : kOperatorCharacters.find(first) == std::string_view::npos
                                                    ? std::span<const std::string_view>()
                                                    : std::span<const std::string_view>(kOperators)) {
            if (At(candidate)) {
                Advance(candidate.size());
                return m_text.substr(m_position - candidate.size(), candidate.size());
            }
        }
        // Other characters come one at a time.
        std::size_t end = m_position + 1;
        while (IsWordCharacter(first) && end < m_text.size() && IsWordCharacter(m_text[end]))
            ++end;
        const std::string_view token = m_text.substr(m_position, end - m_position);
        Advance(token.size());
        return token;
    }

    /// The token after the one read last, not read yet.
    std::string_view Peek() {
        CTokenReader copy = *this;
        return copy.Next();
    }

    int row = 1;
    int column = 1;

private:
    void Advance(std::size_t count) {
        for (; count > 0 && m_position < m_text.size(); --count) {
            if (m_text[m_position++] == '\n') {
                ++m_row;
                m_column = 1;
            } else {
                ++m_column;
            }
        }
    }

    bool At(std::string_view start) const { return m_text.substr(m_position).starts_with(start); }

    void SkipSpaceAndComments() {
        while (m_position < m_text.size()) {
            if (IsSpace(m_text[m_position])) {
                Advance(1);
            } else if (At("//")) {
                while (m_position < m_text.size() && m_text[m_position] != '\n')
                    Advance(1);
            } else if (At("/*")) {
                Advance(2);
                while (m_position < m_text.size() && !At("*/"))
                    Advance(1);
                Advance(2);
            } else {
                return;
            }
        }
    }

    void SkipLiteral(char quote) {
        if (quote == '"' && At("\"\"\"")) {
            Advance(3);
            while (m_position < m_text.size() && !At("\"\"\""))
                Advance(1);
            return Advance(3);
        }
        // As the library reads them, across the ends of lines too.
        Advance(1);
        while (m_position < m_text.size() && m_text[m_position] != quote)
            Advance(m_text[m_position] == '\\' ? 2 : 1);
        Advance(1);
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_row = 1;
    int m_column = 1;
};

/// How a statement begins, as far as it tells whether the statement declares variables: a type, then a name or more
/// of the type. Words such as `return` count too, which only makes the measure a little larger.
struct SStatementStart {
    int tokens = 0;
    bool declares = false;
    /// Commas outside the statement's brackets: in a declaration, each one more variable.
    std::size_t commas = 0;
};

/// What an open bracket keeps of the statement that it stands in.
struct SOpenBracket {
    char close;
    int statements;
    int operators;
    /// A class, interface, namespace or enum, whose members are declarations.
    bool scope;
    SStatementStart start;
    /// Braces of a list of values, which stand after an operator, a comma or another bracket.
    bool list;
    /// Declared in the block that the bracket opens, and gone at its end.
    std::size_t variables = 0;
};

class CMeasure {
public:
    explicit CMeasure(std::string_view text) : m_reader(text) {}

    /// Stops at the first bound passed.
    CScriptSourceMeasure::SMeasure Run(std::size_t declarationsLeft, std::size_t maxCompileWork) {
        for (std::string_view token = m_reader.Next(); !token.empty(); token = m_reader.Next()) {
            Take(token);
            if (m_nesting > kMaxScriptNesting)
                return Passed("nested too deep: more than " + std::to_string(kMaxScriptNesting) +
                              " brackets and statements one inside another");
            if (m_operators > kMaxScriptOperatorsInARow)
                return Passed("nested too deep: more than " + std::to_string(kMaxScriptOperatorsInARow) +
                              " operators in a row");
            if (m_literalBesideBitwise)
                return Passed("a string cannot be an operand of a bitwise operator");
            if (m_declarations > declarationsLeft)
                return Passed("too many declarations: more than " + std::to_string(kMaxScriptDeclarations) +
                              " functions, variables and types");
            if (CompileWork() > maxCompileWork)
                return Passed("too much to compile while a script runs: more than " + std::to_string(maxCompileWork) +
                              " tokens' work for the compiler");
        }
        return {{}, 0, 0, m_declarations, CompileWork()};
    }

private:
    CScriptSourceMeasure::SMeasure Passed(std::string reason) const {
        return {std::move(reason), m_reader.row, m_reader.column, m_declarations, CompileWork()};
    }

    std::size_t CompileWork() const { return m_tokens + m_variableLooks / kVariableLooksPerToken; }

    bool InScope() const { return m_open.empty() || m_open.back().scope; }

    void Take(std::string_view token) {
        const char first = token.front();
        ++m_tokens;
        NoteNeighbours(token);
        NoteStatementStart(token);
        m_before = std::exchange(m_last, token);
        if (first == '(' || first == '[' || first == '{')
            return Open(first);
        if (first == ')' || first == ']' || first == '}')
            return Close(first);
        if (first == ';') {
            Declare();
            m_start = {};
            return FinishStatement();
        }
        if (first == ',') {
            ++m_start.commas;
            m_operators = OuterOperators();
            return;
        }
        if (kOperatorCharacters.find(first) != std::string_view::npos) {
            ++m_operators;
            return;
        }
        if (IsOneOf(token, kStatementKeywords)) {
            ++m_statements;
            ++m_nesting;
        }
        m_scopeAhead |= IsOneOf(token, kScopeKeywords);
    }

    void Open(char bracket) {
        const char close = bracket == '(' ? ')' : bracket == '[' ? ']' : '}';
        const bool scope = bracket == '{' && m_scopeAhead && InScope();
        const bool list = bracket == '{' && !m_before.empty() &&
                          (kOperatorCharacters.find(m_before.front()) != std::string_view::npos ||
                           std::string_view("([{,").find(m_before.front()) != std::string_view::npos);
        m_open.push_back({close, m_statements, m_operators, scope, m_start, list});
        m_statements = 0;
        m_scopeAhead = false;
        ++m_nesting;
        // A block begins statements; brackets of other kinds stand inside the one that they began in.
        m_start = bracket == '{' ? SStatementStart{} : SStatementStart{2, false, 0};
    }

    void NoteStatementStart(std::string_view token) {
        const int index = m_start.tokens++;
        const bool continues = IsWordCharacter(token.front()) || (index == 1 && IsOneOf(token, kAfterTypes));
        if (index < 2)
            m_start.declares = continues && (index == 0 || m_start.declares);
    }

    /// Each variable that a declaration makes has the library look at those of its scope.
    void Declare() {
        if (!m_start.declares)
            return;
        const std::size_t declared = m_start.commas + 1;
        m_variableLooks += declared * m_variables + declared * (declared - 1) / 2;
        m_variables += declared;
        if (!m_open.empty())
            m_open.back().variables += declared;
    }

    /// A closing bracket without its opening one is the library's to report.
    void Close(char bracket) {
        if (m_open.empty() || m_open.back().close != bracket)
            return;
        const SOpenBracket open = m_open.back();
        m_open.pop_back();
        m_nesting -= 1 + m_statements;
        m_statements = open.statements;
        m_operators = open.operators;
        m_start = open.start;
        m_variables -= open.variables;
        if (bracket != '}')
            return;
        // A block ends the statement that it stands in; a list leaves it going on to its semicolon.
        if (!open.list)
            m_start = {};
        FinishStatement();
    }

    /// A statement under `if` goes on with its `else`, which the library parses nested in it.
    void FinishStatement() {
        m_operators = OuterOperators();
        m_scopeAhead = false;
        if (m_reader.Peek() == "else")
            return;
        m_nesting -= m_statements;
        m_statements = 0;
        if (InScope())
            ++m_declarations;
    }

    /// Brackets stand between a literal and its operator without parting them.
    void NoteNeighbours(std::string_view token) {
        const char first = token.front();
        if (first == '(' || first == ')')
            return;
        const ENeighbour kind = first == '"'                        ? ENeighbour::kLiteral
                                : IsOneOf(token, kBitwiseOperators) ? ENeighbour::kBitwise
                                                                    : ENeighbour::kOther;
        m_literalBesideBitwise |= (kind == ENeighbour::kLiteral && m_previous == ENeighbour::kBitwise) ||
                                  (kind == ENeighbour::kBitwise && m_previous == ENeighbour::kLiteral);
        m_previous = kind;
    }

    int OuterOperators() const { return m_open.empty() ? 0 : m_open.back().operators; }

    CTokenReader m_reader;
    std::size_t m_declarations = 0;
    std::size_t m_tokens = 0;
    /// The variables of the open blocks, and the looks at them that the declarations so far cost.
    std::size_t m_variables = 0;
    std::size_t m_variableLooks = 0;
    SStatementStart m_start;
    /// The token being taken and the one before it.
    std::string_view m_last;
    std::string_view m_before;
    std::vector<SOpenBracket> m_open;
    int m_nesting = 0;
    int m_statements = 0;
    int m_operators = 0;
    bool m_scopeAhead = false;
    enum class ENeighbour { kOther, kLiteral, kBitwise } m_previous = ENeighbour::kOther;
    bool m_literalBesideBitwise = false;
};

} // namespace

CScriptSourceMeasure::SMeasure CScriptSourceMeasure::Measure(std::string_view text, std::size_t declarationsBefore,
                                                             std::size_t maxCompileWork) {
    const std::size_t left =
        declarationsBefore > kMaxScriptDeclarations ? 0 : kMaxScriptDeclarations - declarationsBefore;
    return CMeasure(text).Run(left, maxCompileWork);
}

} // namespace Quarx::AngelScriptEngine
