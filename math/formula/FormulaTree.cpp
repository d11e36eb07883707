#include "math/formula/FormulaTree.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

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

/// A lexer and token stream turned to one formula after another: making a lexer allocates and clears a pool of a
/// thousand tokens, which costs more than reading a model's formula. The tokens of one formula are reused by the next,
/// so a formula's tokens and tree live only while it is parsed.
class CFormulaScanner {
public:
    CFormulaScanner() = default;
    CFormulaScanner(const CFormulaScanner&) = delete;
    CFormulaScanner& operator=(const CFormulaScanner&) = delete;

    /// The runtime frees the pools up to the one in use, which after a short formula leaves those of a longer one.
    ~CFormulaScanner() {
        if (m_lexer) {
            ANTLR3_TOKEN_FACTORY& factory = *m_lexer->pLexer->rec->state->tokFactory;
            factory.thisPool = factory.maxPool;
            factory.nextToken = 0;
        }
    }

    /// Points the lexer and the token stream, emptied, at `input`, which must outlive their use for this formula.
    ANTLR3_COMMON_TOKEN_STREAM& Scan(ANTLR3_INPUT_STREAM& input) {
        if (!m_lexer)
            m_lexer = Own(FormulaLexerNew(&input));
        if (!m_tokens)
            m_tokens = Own(antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(m_lexer)));
        const pANTLR3_LEXER lexer = m_lexer->pLexer;
        lexer->setCharStream(lexer, &input);
        // The lexer keeps the string factory of the first stream that it was given, and the end-of-file token the text
        // that it was last given; both must come from this formula's.
        const pANTLR3_TOKEN_SOURCE source = lexer->rec->state->tokSource;
        source->strFactory = input.strFactory;
        for (ANTLR3_COMMON_TOKEN* special : {&source->eofToken, &source->skipToken}) {
            special->strFactory = special == &source->eofToken ? input.strFactory : nullptr;
            special->textState = ANTLR3_TEXT_NONE;
            special->tokText.text = nullptr;
        }
        // Before the lexer's reset, which forgets which tokens were used.
        ClearTokens(*lexer->rec->state->tokFactory);
        m_lexer->reset(m_lexer.get());
        m_tokens->reset(m_tokens.get());
        return *m_tokens;
    }

private:
    /// Returns the tokens that the last formula used to the state of a new pool, all zero, as the runtime hands out a
    /// reused token with the text of its last use.
    static void ClearTokens(ANTLR3_TOKEN_FACTORY& factory) {
        for (ANTLR3_INT32 pool = 0; pool <= factory.thisPool; ++pool) {
            const ANTLR3_UINT32 used = pool == factory.thisPool ? factory.nextToken : ANTLR3_FACTORY_POOL_SIZE;
            std::memset(static_cast<void*>(factory.pools[pool]), 0, sizeof(ANTLR3_COMMON_TOKEN) * used);
        }
        factory.reset(&factory);
    }

    // The token stream is declared last so that it goes before the lexer, whose tokens it holds.
    std::unique_ptr<FormulaLexer, CRuntimeDeleter> m_lexer;
    std::unique_ptr<ANTLR3_COMMON_TOKEN_STREAM, CRuntimeDeleter> m_tokens;
};

/// The scanners not in use, for the next formula on any thread. Each thread a scanner of its own would keep the module
/// loaded until the thread ends, for the sake of the scanner's destruction; these go when the module is unloaded.
class CFormulaScanners {
public:
    /// Lends a scanner for the life of the result.
    auto Lend() {
        std::unique_ptr<CFormulaScanner> scanner;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                scanner = std::move(m_idle.back());
                m_idle.pop_back();
            }
        }
        if (!scanner)
            scanner = std::make_unique<CFormulaScanner>();
        const auto giveBack = [this](CFormulaScanner* lent) noexcept {
            const std::lock_guard lock(m_mutex);
            try {
                m_idle.emplace_back(lent);
            } catch (const std::bad_alloc&) {
                delete lent;
            }
        };
        return std::unique_ptr<CFormulaScanner, decltype(giveBack)>(scanner.release(), giveBack);
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CFormulaScanner>> m_idle;
};

} // namespace

std::optional<CFormulaNode> ParseFormula(const char* formula) {
    if (!formula || std::strlen(formula) > kMaxFormulaLength)
        return std::nullopt;

    std::string text = formula;
    std::string name = text.substr(0, kMaxStreamNameLength);
    const auto length = static_cast<ANTLR3_UINT32>(text.size());
    const auto input = Own(antlr3StringStreamNew(AsBytes(text), ANTLR3_ENC_8BIT, length, AsBytes(name)));
    static CFormulaScanners scanners;
    const auto scanner = scanners.Lend();
    ANTLR3_COMMON_TOKEN_STREAM& tokens = scanner->Scan(*input);
    const auto parser = Own(FormulaParserNew(&tokens));
    if (IsNestedTooDeeply(tokens))
        return std::nullopt;

    const pANTLR3_BASE_TREE tree = parser->formula(parser.get()).tree;
    if (parser->pParser->rec->state->errorCount != 0 || !tree)
        return std::nullopt;
    return CopyTree(tree, 1);
}

} // namespace Quarx::Math
