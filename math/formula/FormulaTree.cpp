/*
 * Parses formula text with the ANTLR runtime and copies the result into CFormulaNode values that
 * no longer depend on it. ParseFormula checks the length, takes recognizers from the thread's
 * current scope or makes a set for this one formula, and hands them to Parse. Parse checks the
 * nesting of parentheses, runs the parser and lets CopyTree convert the tree. Scopes form a stack
 * for each thread, and the outermost one holds the recognizers that the others use.
 */
#include "math/formula/FormulaTree.h"

#include <cstring>
#include <memory>
#include <new>

#include <FormulaLexer.h>
#include <FormulaParser.h>

namespace Quarx::Math {

namespace {

/// The runtime repeats the stream's name in every report, so only the start of a long formula names it.
constexpr std::size_t kMaxStreamNameLength = 120;

/// Formulas parsed with one set of recognizers before it is made again, which frees what it kept of them.
constexpr int kMaxFormulasPerRecognizers = 64;

// The top of this thread's stack of scopes; the rest are reached through `m_outer`.
thread_local CFormulaParsingScope* currentScope = nullptr;

// The runtime's objects are C structures that carry their own `free` function, so `delete` must
// not be used on them.
struct CRuntimeDeleter {
    template <class T>
    void operator()(T* object) const {
        object->free(object);
    }
};

// Turns a null from the runtime into an exception, so that a half-made CFormulaRecognizers frees
// the members it already has.
template <class T>
std::unique_ptr<T, CRuntimeDeleter> Own(T* object) {
    if (!object)
        throw std::bad_alloc();
    return std::unique_ptr<T, CRuntimeDeleter>(object);
}

pANTLR3_UINT8 AsBytes(std::string& text) {
    return reinterpret_cast<pANTLR3_UINT8>(text.data());
}

// A token type without a row gives nothing, and CopyTree then refuses the whole tree.
std::optional<FormulaNodeKind> KindOf(ANTLR3_UINT32 tokenType) {
    using enum FormulaNodeKind;
    static constexpr std::pair<ANTLR3_UINT32, FormulaNodeKind> kKinds[] = {
        {PARAM, Parameter}, {IDENT, Identifier},    {NEGATE, Negate},       {NOT, Not},         {OR, Or},
        {AND, And},         {EQUALS, Equals},       {NOTEQUALS, NotEquals}, {LTH, Lower},       {LTEQ, LowerOrEqual},
        {GT, Greater},      {GTEQ, GreaterOrEqual}, {PLUS, Plus},           {MINUS, Minus},     {MULT, Multiply},
        {DIV, Divide},      {MOD, Modulo},          {POW, Power},           {INTEGER, Integer}, {FLOAT, Float},
        {BOOLEAN, Boolean}, {STRING, String},       {DATETIME, DateTime},
    };
    for (const auto& [type, kind] : kKinds) {
        if (type == tokenType)
            return kind;
    }
    return std::nullopt;
}

// Counts the parentheses open at the same time, not their total: ()() never exceeds 1. A depth of
// 128 passes and the 129th open one is refused. A surplus closing one is ignored, so that it
// cannot offset later opening ones.
bool IsNestedTooDeeply(ANTLR3_COMMON_TOKEN_STREAM& stream) {
    const pANTLR3_VECTOR tokens = stream.getTokens(&stream);
    int open = 0;
    for (ANTLR3_UINT32 index = 0; index < tokens->count; ++index) {
        const auto* token = static_cast<pANTLR3_COMMON_TOKEN>(tokens->get(tokens, index));
        if (token->type == OPEN && ++open > kMaxFormulaParentheses)
            return true;
        if (token->type == CLOSE && open > 0)
            --open;
    }
    return false;
}

// The root has depth 1, so a node at depth 1024 is accepted and one at 1025 is not. One refused
// node refuses the whole tree.
std::optional<CFormulaNode> CopyTree(pANTLR3_BASE_TREE tree, int depth) {
    const auto kind = KindOf(tree->getType(tree));
    if (!kind || depth > kMaxFormulaDepth)
        return std::nullopt;

    // The text is copied because the runtime's tree goes away with its recognizers or is overtaken
    // by their reuse, while the node is returned to the caller.
    CFormulaNode node{*kind, reinterpret_cast<const char*>(tree->getText(tree)->chars), {}};
    for (ANTLR3_UINT32 index = 0; index < tree->getChildCount(tree); ++index) {
        auto child = CopyTree(static_cast<pANTLR3_BASE_TREE>(tree->getChild(tree, index)), depth + 1);
        if (!child)
            return std::nullopt;
        node.children.push_back(std::move(*child));
    }
    return node;
}

} // namespace

/// The runtime's input, lexer, token stream and parser over one text at a time.
class CFormulaRecognizers {
public:
    CFormulaRecognizers(std::string& text, std::string& name)
        : m_input(Own(antlr3StringStreamNew(AsBytes(text), ANTLR3_ENC_8BIT, Length(text), AsBytes(name)))),
          m_lexer(Own(FormulaLexerNew(m_input.get()))),
          m_tokens(Own(antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(m_lexer)))),
          m_parser(Own(FormulaParserNew(m_tokens.get()))) {}

    /// Starts again on another text: the lexer's reset starts its pools of tokens again from the first.
    void Reuse(std::string& text, std::string& name) {
        // The input is switched first, as the later stages read from it directly or through one
        // another.
        m_input->reuse(m_input.get(), AsBytes(text), Length(text), AsBytes(name));
        m_lexer->reset(m_lexer.get());
        m_tokens->reset(m_tokens.get());
        m_parser->reset(m_parser.get());
    }

    ANTLR3_COMMON_TOKEN_STREAM& GetTokens() const { return *m_tokens; }
    FormulaParser& GetParser() const { return *m_parser; }

private:
    // The cast cannot cut the length short, since ParseFormula refuses texts over 65536 bytes.
    static ANTLR3_UINT32 Length(const std::string& text) { return static_cast<ANTLR3_UINT32>(text.size()); }

    // Declared in the order of making, so that each is freed before what it reads.
    std::unique_ptr<ANTLR3_INPUT_STREAM, CRuntimeDeleter> m_input;
    std::unique_ptr<FormulaLexer, CRuntimeDeleter> m_lexer;
    std::unique_ptr<ANTLR3_COMMON_TOKEN_STREAM, CRuntimeDeleter> m_tokens;
    std::unique_ptr<FormulaParser, CRuntimeDeleter> m_parser;
};

namespace {

std::optional<CFormulaNode> Parse(CFormulaRecognizers& recognizers) {
    // This must come before the parser runs: the parser recurses for nested parentheses, and the
    // depth check in CopyTree would come too late to limit that.
    if (IsNestedTooDeeply(recognizers.GetTokens()))
        return std::nullopt;
    FormulaParser& parser = recognizers.GetParser();
    const pANTLR3_BASE_TREE tree = parser.formula(&parser).tree;
    // The parser recovers from syntax errors and can still give a tree, so the error count has to
    // be checked too.
    if (parser.pParser->rec->state->errorCount != 0 || !tree)
        return std::nullopt;
    return CopyTree(tree, 1);
}

} // namespace

// Scopes must end in the reverse order of their making, because the destructor puts back the scope
// that was current before.
CFormulaParsingScope::CFormulaParsingScope() : m_outer(currentScope) {
    currentScope = this;
}

CFormulaParsingScope::~CFormulaParsingScope() {
    currentScope = m_outer;
}

CFormulaParsingScope* CFormulaParsingScope::GetCurrent() {
    return currentScope;
}

CFormulaRecognizers& CFormulaParsingScope::Prepare(std::string& text, std::string& name) {
    if (m_outer)
        return m_outer->Prepare(text, name);
    // The first formula makes the set and the next 63 reuse it. At the 65th, `m_uses` is 64 and
    // the set is made again.
    if (m_recognizers && m_uses < kMaxFormulasPerRecognizers) {
        m_recognizers->Reuse(text, name);
    } else {
        // Freeing the old set first keeps two sets from existing at once.
        m_recognizers.reset();
        m_recognizers = std::make_unique<CFormulaRecognizers>(text, name);
        m_uses = 0;
    }
    ++m_uses;
    return *m_recognizers;
}

void CFormulaParsingScope::Discard() {
    if (m_outer)
        return m_outer->Discard();
    // With no set left, the next Prepare makes a new one whatever `m_uses` says.
    m_recognizers.reset();
}

std::optional<CFormulaNode> ParseFormula(const char* formula) {
    if (!formula || std::strlen(formula) > kMaxFormulaLength)
        return std::nullopt;

    // Both strings are declared before the recognizers that read them, so they are destroyed after
    // a set made for this call.
    std::string text = formula;
    std::string name = text.substr(0, kMaxStreamNameLength);
    CFormulaParsingScope* const scope = CFormulaParsingScope::GetCurrent();
    if (!scope) {
        CFormulaRecognizers recognizers(text, name);
        return Parse(recognizers);
    }
    auto tree = Parse(scope->Prepare(text, name));
    if (!tree)
        scope->Discard();
    return tree;
}

} // namespace Quarx::Math
