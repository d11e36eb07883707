/*
 * Feeds short description texts to the parser and checks the nodes, strings and views that come
 * out. FirstElement wraps a single element in a slider description, so that the number, string and
 * function cases share one path through ParseDescription. The function cases read their strings
 * from a temporary bundle that the linked effect is opened with. The last two tests go on to
 * CreateViewFromItem, which turns a dialog item into a view, and to the word table, which
 * AddViewKind extends at run time.
 */
#include "rtas-library/views/DialEditor.h"
#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/StaticTextView.h"
#include "rtas-library/views/ViewDescription.h"
#include "tests/rtas-library/LinkedEffect.h"
#include "tests/support/main/TestFiles.h"

namespace {

using NodeType = SDescriptionNode::EType;

/// The first element of the first sub-list of a slider's description.
std::optional<SDescriptionNode> FirstElement(const std::string& element) {
    // A bare element is no description, so 0x1F is tried as !Slider((0x1F)).
    std::optional<SParsedDescription> parsed = ParseDescription("!Slider((" + element + "))");
    if (!parsed)
        return std::nullopt;
    const CDescriptionTree::SubList& first = parsed->tree.TakeFirstSubList();
    // The node is copied into the result, because the parsed tree ends with this function.
    return first.empty() ? std::nullopt : std::optional(first.front());
}

} // namespace

TEST(ViewDescription, OnlyAMarkedKindWithAListOfListsIsADescription) {
    // Many cases come in near pairs: after the list an 'x' fails while unknownWord passes, and
    // inside a string \" fails while \t passes. Unknown words are tolerated after the list, as a
    // list's element and in a nested list. Square brackets serve as parentheses.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {" \t,\r\n!Slider(('Sld1' plate)('Gain'))", true},
        {"Slider(('Sld1'))", false},
        {"!Dial()", false},
        {"!Dial(('Dia1') 'x')", false},
        {"!Dial(('Dia1')) 'x'", false},
        {"!Dial[('Dia1')]", true},
        {"!Dial(('Dia1') [reverse])", true},
        {"!Dial(('Dia1')) unknownWord", true},
        {"!Dial(('Dia1') (unknownWord))", true},
        {"!Dial(('Dia1' [unknownWord]))", true},
        {"!Dial(('Dia1')", false},
        {"!Dial(('ab'))", false},
        {"!Dial(('Dia1') (\"a\\\"b\"))", false},
        {"!Dial(('Dia1') (\"a\\tb\"))", true},
        {"!Dial(('Dia1') (\"open))", false},
        {"!Dial(('Dia1') (getList (1 2)))", false},
        {"!Dial(('Dia1') (- x))", false},
        {"!Nothing(('Dia1'))", false},
        {"!Dial(('Dia1') #)", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(ParseDescription(text).has_value(), valid) << text;
}

TEST(ViewDescription, NumbersConstantsAndStringsHaveTheirValues) {
    // All four fields are compared, so a case also fixes those that its type leaves at zero or
    // empty. Integers keep 32 bits: 4294967295 is 0xFFFFFFFF and reads as -1.
    const struct {
        const char* element;
        NodeType type;
        int32_t value;
        float real;
        const char* text;
    } cases[] = {
        {"-  5", NodeType::kInteger, -5, 0, ""},
        {"0x1F", NodeType::kInteger, 31, 0, ""},
        {"-2147483648", NodeType::kInteger, INT32_MIN, 0, ""},
        {"-0x80000000", NodeType::kInteger, INT32_MIN, 0, ""},
        {"4294967295", NodeType::kInteger, -1, 0, ""},
        {"-.5", NodeType::kReal, 0, -0.5f, ""},
        {"2.25", NodeType::kReal, 0, 2.25f, ""},
        {"''", NodeType::kCharacter, 0, 0, ""},
        {"'x'", NodeType::kCharacter, 'x', 0, ""},
        {"'abcd'", NodeType::kCode, static_cast<int32_t>(MakeCode("abcd")), 0, ""},
        {"\"a\\\\b\\n\"", NodeType::kString, 0, 0, "a\\b\n"},
        {"!", NodeType::kMarker, 0, 0, ""},
        {"center", NodeType::kKeyword, static_cast<int32_t>(EKeyword::kCenter), 0, ""},
    };
    for (const auto& [element, type, value, real, text] : cases) {
        const std::optional<SDescriptionNode> node = FirstElement(element);
        ASSERT_TRUE(node) << element;
        EXPECT_EQ(node->type, type) << element;
        EXPECT_EQ(node->value, value) << element;
        EXPECT_FLOAT_EQ(node->real, real) << element;
        EXPECT_EQ(node->text, text) << element;
    }
}

TEST(ViewDescription, FunctionsBecomeTheStringsOfTheResourceFile) {
    const Quarx::Testing::CTemporaryFolder bundle;
    const SLinkedEffect effect({}, bundle.Path());
    // Two bytes hold the count, then each string follows its length byte: 2 + 4 + 4 + 7 = 17
    // bytes. The size is passed because the leading zero would end a plain C string.
    bundle.Write("Contents/Resources/STR#/128", std::string("\0\3\3one\3two\6th\\ree", 17));
    // The octal escapes need three digits where a digit follows: \003 is the length of 1.0, and
    // \016 is 14, the length of the longer text.
    bundle.Write("Contents/Resources/vers/1", std::string("\1\0\0\0\0\0\0031.0\0161.0, by Drovik", 25));

    const struct {
        const char* element;
        const char* text;
    } cases[] = {{"getString (128 3)", "th\ree"},
                 {"getString (128 1)", "one"},
                 {"shortVersion", "1.0"},
                 {"longVersion", "1.0, by Drovik"}};
    for (const auto& [element, text] : cases) {
        const std::optional<SDescriptionNode> node = FirstElement(element);
        ASSERT_TRUE(node) << element;
        EXPECT_EQ(node->text, text) << element;
    }
    // The escape that the string holds is resolved once it is a literal.
    bundle.Write("Contents/Resources/STR#/129", std::string("\0\1\2\\q", 5));
    // The list's one string is a backslash and a q, which is no known escape, so the element is
    // refused although the string exists.
    EXPECT_FALSE(FirstElement("getString (129 1)"));
    // Strings count from 1, and list 128 ends at 3.
    EXPECT_FALSE(FirstElement("getString (128 4)"));
}

TEST(ViewDescription, AViewIsMadeFromItsItemOrNotAtAll) {
    const struct {
        const char* text;
        bool described;
        bool made;
    } cases[] = {{"!Dial(('Dia1')('gain') (reverse cyclical))", true, true},
                 {"!Dial(('Dia1')('gain') (plate))", false, false},
                 {"plain text", false, false}};
    for (const auto& [text, described, made] : cases) {
        const SDialogItem item = {{10, 20, 50, 60}, SDialogItem::kControl | SDialogItem::kDisabled, text};
        // Starting from the opposite answer shows that the call writes the flag in each case.
        bool isDescribed = !described;
        const std::unique_ptr<CPlugInView> view = CreateViewFromItem(item, &isDescribed);
        EXPECT_EQ(isDescribed, described) << text;
        ASSERT_EQ(view != nullptr, made) << text;
        if (!view)
            continue;
        EXPECT_NE(dynamic_cast<CDialControlEditor*>(view.get()), nullptr);
        EXPECT_EQ(view->GetFrame(), item.rect);
        // The item's kDisabled bit reaches the view.
        EXPECT_FALSE(view->IsEnabled());
        EXPECT_EQ(view->GetID(), MakeCode("Dia1"));
    }
}

TEST(ViewDescription, TheWordTableCanBeExtended) {
    SWordEntry entry;
    EXPECT_FALSE(LookupWord("Plain", &entry));
    AddViewKind("Plain", [] { return std::unique_ptr<CPlugInView>(new CStaticTextView); });
    ASSERT_TRUE(LookupWord("Plain", &entry));
    EXPECT_EQ(entry.type, NodeType::kViewKind);
    EXPECT_TRUE(ParseDescription("!Plain(('Abcd')(\"x\"))"));
    // Upper and lower case differ: plate is a word of the table, Plate is not.
    EXPECT_TRUE(LookupWord("plate", &entry));
    EXPECT_FALSE(LookupWord("Plate", &entry));
}
