/*
 * Turns a dialog item's text into a view. The scanner makes nodes of the text, looking its words
 * up in one shared table and counting the nodes against a fixed pool. Expansion then replaces
 * function words with strings from the resources, and the result has to be a marker, a view kind
 * and a list of lists. The kind's factory makes the view, which reads the sub-lists itself. The
 * word table must be filled before a text is parsed, and errors while scanning or expanding come
 * out as no description.
 */
#include "rtas-library/views/ViewDescription.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/ResourceFile.h"
#include "rtas-library/views/DialEditor.h"
#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/ItemListView.h"
#include "rtas-library/views/MacControlView.h"
#include "rtas-library/views/PictureView.h"
#include "rtas-library/views/PopupEditors.h"
#include "rtas-library/views/ProcessControlView.h"
#include "rtas-library/views/StaticTextView.h"
#include "rtas-library/views/TextEditors.h"

#include <cctype>
#include <map>

using Quarx::Platform::Port::MakeCode;
using Quarx::Platform::Port::ReadResource;
using NodeType = SDescriptionNode::EType;

namespace {

// In bytes. At 12 for a node, 341 nodes without text fit (4092) and the next one throws.
constexpr size_t kPoolSize = 4096;
constexpr size_t kNodeSize = 12;
// With the two quotes that Expand adds, a text of this length makes 255 characters.
constexpr size_t kMaxExpandedLength = 253;
constexpr size_t kMaxConstantLength = 4;
constexpr int16_t kVersionID = 1;
constexpr size_t kShortVersionAt = 6;

// The order must match the function names registered below, whose values come from counting.
enum EFunction : int32_t { kGetList, kGetString, kShortVersion, kLongVersion };

std::map<std::string, SWordEntry, std::less<>>& GetWords() {
    // Being local, the table is built on first use, so words can be added while other static
    // objects are still being initialised.
    static std::map<std::string, SWordEntry, std::less<>> words;
    return words;
}

template <class View>
std::unique_ptr<CPlugInView> Make() {
    return std::make_unique<View>();
}

/// Registers the language's words when the library loads.
const bool kWordsRegistered = [] {
    const std::pair<const char*, ViewFactory> kinds[] = {
        {"Background", Make<CCustomView>},
        {"ItemList", Make<CItemListView>},
        {"ProcessControl", Make<CProcessControlView>},
        {"ScrollControl", Make<CScrollControlView>},
        {"Slider", Make<CSliderControlEditor>},
        {"Dial", Make<CDialControlEditor>},
        {"TextEditor", Make<CTextControlEditor>},
        {"RadioGroup", Make<CRadioGroupControlEditor>},
        {"TextPopup", Make<CTextPopupControlEditor>},
        {"Button", Make<CButtonView>},
        {"CheckBox", Make<CCheckBoxView>},
        {"RadioButton", Make<CRadioButtonView>},
        {"StaticText", Make<CStaticTextView>},
        {"Picture", Make<CPictureView>},
        {"ViewPopup", Make<CViewPopupControlEditor>},
    };
    for (const auto& [word, factory] : kinds)
        AddViewKind(word, factory);
    const char* const keywords[] = {"left",         "right",    "top",        "bottom",   "center",  "default",
                                    "reverse",      "cyclical", "plate",      "normal",   "clicked", "disabled",
                                    "inversePlate", "editable", "horizontal", "vertical", "round",   "square",
                                    "frame",        "green",    "darkGreen",  "red",      "darkRed", "blue",
                                    "darkBlue",     "amber",    "darkAmber",  "ASCII"};
    // A keyword's value is its place in the array, from "left" as 0 to "reverse" as 6 and "ASCII"
    // as 27; a word inserted in the middle shifts those after it.
    for (int32_t value = 0; const char* word : keywords)
        AddWord(word, NodeType::kKeyword, value++);
    const char* const functions[] = {"getList", "getString", "shortVersion", "longVersion"};
    for (int32_t value = 0; const char* word : functions)
        AddWord(word, NodeType::kFunction, value++);
    return true;
}();

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

/// Numbers wrap around 32 bits, so that the smallest one is its own negation.
int32_t WrapToInteger(uint32_t magnitude, bool negative) {
    // The negation is done unsigned, where wrapping is defined: 5 becomes 4294967291, which
    // converts to -5.
    return static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
}

/// Scans a text into nodes, counting what they would take of a pool of fixed size.
class CScanner {
public:
    CScanner(std::string_view text, size_t* poolUsed) : m_text(text), m_poolUsed(*poolUsed) {}

    /// False when the list ended on something else than its closing character. A token that gives no node (an
    /// unknown word, say) ends the scan, and the list still closes when its closing character follows.
    bool ScanList(char closing, std::vector<SDescriptionNode>& nodes) {
        for (;;) {
            while (m_at < m_text.size() && IsSeparator(m_text[m_at]))
                ++m_at;
            const char c = Peek();
            // A closing of zero stands for the top level, which ends with the text; the size test
            // keeps a zero character inside the text from passing as its end.
            if (c == closing && (closing != 0 || m_at >= m_text.size())) {
                m_at += closing != 0;
                return true;
            }
            if (m_at >= m_text.size())
                return false;
            std::optional<SDescriptionNode> node = ScanToken(c);
            // In (left foo) the unknown word has been passed and the bracket is next, so the list
            // closes with one node. In (left foo ) the blank is next, no separators are skipped
            // here, and the list fails.
            if (!node)
                return closing != 0 && Consume(closing);
            nodes.push_back(std::move(*node));
        }
    }

    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    bool Consume(char c) {
        if (Peek() != c)
            return false;
        ++m_at;
        return true;
    }

    /// A literal from its opening quote; escapes are resolved.
    std::string ScanLiteral(size_t maxLength) {
        const char quote = m_text[m_at++];
        std::string literal;
        for (;;) {
            DAEThrowIfFalse(m_at < m_text.size() && m_text[m_at] != '\0');
            char c = m_text[m_at++];
            if (c == quote)
                return literal;
            // Resolved after the quote test, so a single quote behind a backslash does not close a
            // constant.
            if (c == '\\')
                c = ScanEscape();
            DAEThrowIfFalse(literal.size() < maxLength);
            literal += c;
        }
    }

private:
    void Charge(size_t bytes) {
        // Rounds the total up to an even number: a string node with "ab" takes 12 + 3 = 15,
        // rounded to 16, and one with "abc" takes 16 too.
        m_poolUsed = (m_poolUsed + bytes + 1) & ~size_t{1};
        DAEThrowUnless(this, m_poolUsed <= kPoolSize);
    }

    SDescriptionNode Node(NodeType type, int32_t value = 0) {
        Charge(kNodeSize);
        return {type, value};
    }

    char ScanEscape() {
        DAEThrowIfFalse(m_at < m_text.size());
        constexpr std::string_view kFrom = "'\\abfnrtv";
        // Pairs with kFrom by position: the letter n is at index 5 in one, the line feed at index
        // 5 in the other.
        constexpr std::string_view kTo = "'\\\a\b\f\n\r\t\v";
        const size_t index = kFrom.find(m_text[m_at++]);
        DAEThrowIfFalse(index != std::string_view::npos);
        return kTo[index];
    }

    std::optional<SDescriptionNode> ScanToken(char c) {
        if (std::isalpha(static_cast<unsigned char>(c)))
            return ScanWord();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')
            return ScanNumber();
        if (c == '(' || c == '[') {
            ++m_at;
            SDescriptionNode list = Node(NodeType::kList);
            // A nested list that fails throws, so it rejects the whole description rather than
            // just ending the outer scan. Round and square brackets each need their own closing
            // one.
            DAEThrowIfFalse(ScanList(c == '(' ? ')' : ']', list.elements));
            return list;
        }
        if (c == '\'')
            return ScanConstant();
        if (c == '"') {
            SDescriptionNode string = Node(NodeType::kString);
            string.text = ScanLiteral(kPoolSize);
            Charge(1 + string.text.size());
            return string;
        }
        if (c == '!') {
            ++m_at;
            return Node(NodeType::kMarker);
        }
        return std::nullopt;
    }

    std::optional<SDescriptionNode> ScanWord() {
        const size_t start = m_at;
        while (m_at < m_text.size() && std::isalnum(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        const std::string_view word = m_text.substr(start, m_at - start);
        SWordEntry entry;
        if (!LookupWord(word, &entry))
            return std::nullopt;
        SDescriptionNode node = Node(entry.type, entry.value);
        // ParseDescription finds the factory again through this name.
        if (entry.type == NodeType::kViewKind)
            node.text = word;
        return node;
    }

    SDescriptionNode ScanNumber() {
        const bool negative = Peek() == '-';
        if (negative) {
            ++m_at;
            while (m_at < m_text.size() && IsSeparator(m_text[m_at]))
                ++m_at;
            DAEThrowIfFalse(std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.');
        }
        if (Peek() == '0' && m_at + 1 < m_text.size() && m_text[m_at + 1] == 'x') {
            m_at += 2;
            uint32_t value = 0;
            // 0x1F gives 1 * 16 + 15 = 31; digits beyond 32 bits push the upper ones out, so
            // 0x100000001 gives 1.
            while (std::isxdigit(static_cast<unsigned char>(Peek())))
                value = value * 16 + std::stoi(std::string(1, m_text[m_at++]), nullptr, 16);
            return Node(NodeType::kInteger, WrapToInteger(value, negative));
        }
        uint32_t integer = 0;
        float real = 0;
        float scale = 0;
        // A scale of zero means that no point was seen yet. The second point ends the number, so
        // 1.2.3 scans as 1.2 and .3.
        for (char digit = Peek(); std::isdigit(static_cast<unsigned char>(digit)) || (digit == '.' && scale == 0);
             digit = Peek()) {
            ++m_at;
            if (digit == '.') {
                real = static_cast<float>(integer);
                scale = 0.1f;
            } else if (scale == 0) {
                integer = integer * 10 + (digit - '0');
            } else {
                // For 12.5, real starts at 12 and the 5 adds 5 * 0.1; the next digit would count
                // hundredths.
                real += (digit - '0') * scale;
                scale *= 0.1f;
            }
        }
        if (scale == 0) {
            return Node(NodeType::kInteger, WrapToInteger(integer, negative));
        }
        SDescriptionNode node = Node(NodeType::kReal);
        node.real = negative ? -real : real;
        return node;
    }

    SDescriptionNode ScanConstant() {
        const std::string constant = ScanLiteral(kMaxConstantLength);
        // Two or three characters throw. 'A' becomes the character 65, and 'text' the code
        // 0x74657874 with its first letter in the top byte.
        DAEThrowIfFalse(constant.size() <= 1 || constant.size() == kMaxConstantLength);
        if (constant.size() <= 1)
            return Node(NodeType::kCharacter, constant.empty() ? 0 : static_cast<unsigned char>(constant[0]));
        FourCharCode code = 0;
        for (const char c : constant)
            code = code << 8 | static_cast<unsigned char>(c);
        return Node(NodeType::kCode, static_cast<int32_t>(code));
    }

    std::string_view m_text;
    size_t m_at = 0;
    size_t& m_poolUsed;
};

std::vector<uint8_t> ReadPlugInResource(const char (&type)[5], int16_t id) {
    const CResourceScope resources;
    return ReadResource(MakeCode(type), id).value_or(std::vector<uint8_t>());
}

/// The length-prefixed string at the offset; empty when the bytes end before it.
std::string ReadLengthPrefixed(const std::vector<uint8_t>& bytes, size_t* at) {
    if (*at >= bytes.size())
        return {};
    // A length that runs past the end is cut: the bytes 5, 'a', 'b' give "ab".
    const size_t length = std::min<size_t>(bytes[*at], bytes.size() - *at - 1);
    std::string text(bytes.begin() + *at + 1, bytes.begin() + *at + 1 + length);
    *at += 1 + length;
    return text;
}

std::string GetIndexedString(int16_t id, int32_t index) {
    const std::vector<uint8_t> bytes = ReadPlugInResource("STR#", id);
    const int count = ReadResourceWord(bytes, 0);
    DAEThrowIfFalse(index >= 1 && index <= count);
    // The strings follow the two-byte count without offsets, so reaching the third means reading
    // the first two.
    size_t at = 2;
    std::string text;
    for (int32_t i = 1; i <= index; ++i)
        text = ReadLengthPrefixed(bytes, &at);
    return text;
}

std::string GetVersionString(bool longVersion) {
    const std::vector<uint8_t> bytes = ReadPlugInResource("vers", kVersionID);
    size_t at = kShortVersionAt;
    // Read even for the long version, because this moves the offset to the long string behind it.
    std::string text = ReadLengthPrefixed(bytes, &at);
    return longVersion ? ReadLengthPrefixed(bytes, &at) : text;
}

void Expand(std::vector<SDescriptionNode>& nodes, size_t* poolUsed) {
    for (size_t index = 0; index < nodes.size(); ++index) {
        SDescriptionNode& node = nodes[index];
        if (node.type == NodeType::kList) {
            Expand(node.elements, poolUsed);
            continue;
        }
        if (node.type != NodeType::kFunction)
            continue;
        std::string text;
        if (node.value == kGetString) {
            // The arguments are the list right behind the word: getString (128 2) fetches the
            // second string of resource 128, and both nodes end up as one string.
            DAEThrowIfFalse(index + 1 < nodes.size() && nodes[index + 1].type == NodeType::kList);
            const std::vector<SDescriptionNode>& arguments = nodes[index + 1].elements;
            DAEThrowIfFalse(arguments.size() >= 2 && arguments[0].type == NodeType::kInteger &&
                            arguments[1].type == NodeType::kInteger);
            text = GetIndexedString(static_cast<int16_t>(arguments[0].value), arguments[1].value);
            // Only after the text is fetched, since the arguments live in the erased node.
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(index) + 1);
        } else {
            DAEThrowIfFalse(node.value == kShortVersion || node.value == kLongVersion);
            text = GetVersionString(node.value == kLongVersion);
        }
        DAEThrowIfFalse(text.size() <= kMaxExpandedLength);
        // Quoted and scanned like a literal, so escapes in a resource string resolve as they do in
        // a description.
        const std::string quoted = '"' + text + '"';
        CScanner scanner(quoted, poolUsed);
        SDescriptionNode string{NodeType::kString};
        string.text = scanner.ScanLiteral(kPoolSize);
        nodes[index] = std::move(string);
    }
}

bool HasDescriptionShape(const std::vector<SDescriptionNode>& nodes) {
    // ! Button ((1 2)) passes and ! Button (1 2) does not; an empty inner list is accepted.
    if (nodes.size() != 3 || nodes[0].type != NodeType::kMarker || nodes[1].type != NodeType::kViewKind ||
        nodes[2].type != NodeType::kList || nodes[2].elements.empty())
        return false;
    return std::ranges::all_of(nodes[2].elements, [](const auto& node) { return node.type == NodeType::kList; });
}

} // namespace

bool LookupWord(std::string_view word, SWordEntry* entry) {
    const auto found = GetWords().find(word);
    if (found == GetWords().end())
        return false;
    *entry = found->second;
    return true;
}

void AddWord(std::string_view word, SDescriptionNode::EType type, int32_t value) {
    // A word added twice keeps the later entry.
    GetWords().insert_or_assign(std::string(word), SWordEntry{type, value, nullptr});
}

void AddViewKind(std::string_view word, ViewFactory factory) {
    GetWords().insert_or_assign(std::string(word), SWordEntry{NodeType::kViewKind, 0, factory});
}

std::optional<SParsedDescription> ParseDescription(std::string_view text) {
    (void)kWordsRegistered;
    std::vector<SDescriptionNode> nodes;
    size_t poolUsed = 0;
    try {
        CScanner scanner(text, &poolUsed);
        scanner.ScanList('\0', nodes);
        // Whether the scan got to the end of the text decides, not the result of ScanList: a
        // leftover such as a stray bracket rejects the text.
        if (scanner.Peek() != '\0')
            return std::nullopt;
        Expand(nodes, &poolUsed);
    } catch (...) {
        return std::nullopt;
    }
    if (!HasDescriptionShape(nodes))
        return std::nullopt;
    SWordEntry kind;
    LookupWord(nodes[1].text, &kind);
    std::vector<CDescriptionTree::SubList> subLists;
    for (SDescriptionNode& subList : nodes[2].elements)
        subLists.push_back(std::move(subList.elements));
    return SParsedDescription{kind.factory, CDescriptionTree(std::move(subLists))};
}

std::unique_ptr<CPlugInView> CreateViewFromItem(const SDialogItem& item, bool* described) {
    std::optional<SParsedDescription> description = ParseDescription(item.data);
    *described = description.has_value();
    if (!description)
        return nullptr;
    // Outside the try block, so a word without a factory or a view that is no CCustomView throws
    // to the caller.
    std::unique_ptr<CPlugInView> view = DAEThrowIfNull(description->factory)();
    auto* custom = DAEThrowIfNull(dynamic_cast<CCustomView*>(view.get()));
    // State, frame and item are set first, so that they are in place while the view reads its
    // description.
    view->SetEnabled(item.IsEnabled());
    view->SetFrame(item.rect);
    view->SetItemRecord(item);
    try {
        custom->ReadDescription(description->tree);
    } catch (...) {
        *described = false;
        // The half-read view is destroyed here, and the caller gets the same answer as for a text
        // that is no description.
        return nullptr;
    }
    return view;
}
