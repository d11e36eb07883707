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

struct CRuntimeDeleter {
    template <class T>
    void operator()(T* object) const {
        object->free(object);
    }
};

template <class T>
std::unique_ptr<T, CRuntimeDeleter> Own(T* object) {
    if (!object)
        throw std::bad_alloc();
    return std::unique_ptr<T, CRuntimeDeleter>(object);
}

pANTLR3_UINT8 AsBytes(std::string& text) {
    return reinterpret_cast<pANTLR3_UINT8>(text.data());
}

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

std::optional<CFormulaNode> CopyTree(pANTLR3_BASE_TREE tree, int depth) {
    const auto kind = KindOf(tree->getType(tree));
    if (!kind || depth > kMaxFormulaDepth)
        return std::nullopt;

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

std::optional<CFormulaNode> ParseFormula(const char* formula) {
    if (!formula || std::strlen(formula) > kMaxFormulaLength)
        return std::nullopt;

    std::string text = formula;
    std::string name = text.substr(0, kMaxStreamNameLength);
    const auto length = static_cast<ANTLR3_UINT32>(text.size());
    const auto input = Own(antlr3StringStreamNew(AsBytes(text), ANTLR3_ENC_8BIT, length, AsBytes(name)));
    const auto lexer = Own(FormulaLexerNew(input.get()));
    const auto tokens = Own(antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(lexer)));
    const auto parser = Own(FormulaParserNew(tokens.get()));
    if (IsNestedTooDeeply(*tokens))
        return std::nullopt;

    const pANTLR3_BASE_TREE tree = parser->formula(parser.get()).tree;
    if (parser->pParser->rec->state->errorCount != 0 || !tree)
        return std::nullopt;
    return CopyTree(tree, 1);
}

} // namespace Quarx::Math
