/*
 * Checks how skin XML becomes a stream of handler calls: variables, repeats, definitions,
 * templates and includes are expanded on the way, and the recording handlers write down what comes
 * out. The tests compare that stream and the logged problems with exact text. Later tests feed the
 * parser malformed, endless or exploding input and expect a located message, a bounded amount of
 * work and a parser that can be used again. The last one replays recorded content in another
 * parser.
 */
#include "foundation/serialization/MemDataObject.h"
#include "tests/SkinEngine/parser/RecordingParser.h"
#include "tests/support/locale/CommaLocale.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

namespace Quarx::AppEngine {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class SkinParser : public testing::Test, protected CRecordingParser {
protected:
    struct CCase {
        std::string body;
        const char* stream;
        const char* problems = "";
        bool succeeds = true;
    };

    // ROOT has no handler, so it leaves no trace in the stream. ParseFile goes through a real file
    // instead, which gives includes a directory and messages a file name.
    bool Parse(const std::string& body) { return parser.ParseSkinBuffer(("<ROOT>" + body + "</ROOT>").c_str()); }
    bool ParseFile(const std::string& text) { return parser.ParseRootFile(folder.Write("skin.xml", text).c_str()); }

    // The cases share one parser and run in order, so each also shows that the one before left no
    // variable, definition or template behind.
    void Expect(std::initializer_list<CCase> cases) {
        for (const CCase& expected : cases) {
            SCOPED_TRACE(expected.body);
            EXPECT_EQ(Parse(expected.body), expected.succeeds);
            EXPECT_EQ(TakeStream(), expected.stream);
            EXPECT_EQ(TakeProblems(), expected.problems);
        }
    }

    Testing::CTemporaryFolder folder;
};

TEST_F(SkinParser, ASkinOfSeveralFilesGivesTheSameStreamTwiceOver) {
    folder.Write("parts/shared.xml", R"(<LIB>
        <DEFINE><KNOB base_type="A" size="$size$"/><BIG base_type="KNOB" big="1"/></DEFINE>
        <TEMPLATE id="PANEL" title="none"><B t="$title$"><C s="$size$"/><TEMPLATE_INNER_CONTENT><A/></TEMPLATE_INNER_CONTENT></B><C/></TEMPLATE>
        <INCLUDE file="parts\\leaf.xml"/></LIB>)");
    folder.Write("parts/leaf.xml", R"(<LIB><C dir="$_DIR_$"/></LIB>)");
    const std::string skin = R"(<SKIN os="$_SYSTEM_TYPE_$"><VARIABLE id="size" formula="$given$ * 3"/>
        <INCLUDE_ONCE file="parts/shared.xml"/><INCLUDE_ONCE file="parts//shared.xml"/><INCLUDE file="parts/leaf.xml"/>
        <PANEL title="é€"><LOCAL_VARIABLE id="l" value="x"/><REPEAT count="2" start="1"><BIG n="$index$$l$" size="1"/></REPEAT></PANEL>
        <PANEL/><UNDEFINE><KNOB/></UNDEFINE><KNOB><A l="$l$" file="$_FILE_$"/></KNOB></SKIN>)";
    // The leaf appears twice: once through shared.xml and once directly. The second INCLUDE_ONCE
    // adds nothing, since parts//shared.xml is the same file. The size is 2 * 3 = 6, but BIG gives
    // its own size of 1, which wins over the one in KNOB.
    const std::string leaf = "C(dir=" + folder.Path("parts/") + ")[]";
    const std::string expected =
        "SKIN(os=Mac)[" + leaf + leaf +
        "B(t=é€)[C(s=6)[]A(base_type=KNOB,big=1,n=1x,size=1)[]A(base_type=KNOB,big=1,n=2x,size=1)[]]C[]"
        "B(t=none)[C(s=6)[]]C[]A(file=" +
        folder.Path("skin.xml") + ",l=$l$)[]]";

    parser.SetRootElementName("SKIN");
    for (int pass = 0; pass < 2; ++pass) {
        // Needed before every pass, because the variables are gone once a parse ends.
        parser.SetVariable("given", "2");
        EXPECT_TRUE(ParseFile(skin));
        EXPECT_EQ(TakeStream(), expected);
        // The skipped tag is only an info message, so it has to be looked for before TakeProblems
        // clears the log. The A inside the unknown KNOB is still parsed.
        EXPECT_TRUE(std::ranges::any_of(
            log.GetMessages(), [](const auto& message) { return message.text == "Skipping 'KNOB': unknown tag"; }));
        EXPECT_EQ(TakeProblems(), "");
        EXPECT_EQ(parser.GetVariables().GetValue("given"), nullptr);
        EXPECT_STREQ(parser.GetRootDirectory(), "");
    }
}

TEST_F(SkinParser, Variables) {
    const auto formula = [](std::string text) { return "<VARIABLE id='v' formula='" + text + "'/><A v='$v$'/>"; };
    // Results have up to 20 significant digits, so 1/10 shows its binary rounding, and 10^20
    // switches to an exponent. A failed formula defines nothing and $v$ stays as text. Redefining
    // warns unless override is set, and a local variable with override changes the outer one for
    // good. A local variable in a repeat starts afresh on each pass, so no warning follows.
    Expect({
        {formula("1/10"), "A(v=0.10000000000000000555)[]"},
        {formula("-(2^31)"), "A(v=-2147483648)[]"},
        {formula("10^20"), "A(v=1e+20)[]"},
        {formula("2*"), "A(v=$v$)[]", "E:v:'2*' is an invalid formula.", false},
        {"<VARIABLE value='1'/>", "", "E:mandatory id for VARIABLE attribute empty or missing", false},
        {"<VARIABLE id='v' value='1'/><VARIABLE id='v' value='2' override='true'/><VARIABLE id='v'/><A v='$v$'/>",
         "A(v=)[]", "W:v variable already in use. New definition will overwrite previous one."},
        {"<VARIABLE id='v' value='1'/><B><LOCAL_VARIABLE id='v' value='2' override='true'/></B><A v='$v$'/>",
         "B[]A(v=2)[]"},
        {"<REPEAT count='2'><LOCAL_VARIABLE id='v' value='$index$'/><A v='$v$'/></REPEAT><A v='$v$'/>",
         "A(v=0)[]A(v=1)[]A(v=$v$)[]"},
    });
}

TEST_F(SkinParser, Repeats) {
    // A count of 5/2 is cut to 2, so from -1 the index runs over -1 and 0; the inner counts are
    // then 0 and 1, which leaves the single 0,0. When both repeats use the name index, the outer
    // value 7 wins. An index may pass 2147483647, but a count of 4294967297 is refused and not
    // wrapped to 1.
    Expect({
        {"<REPEAT index_list=';L;' index_name='s' count='9'><A s='$s$'/></REPEAT>", "A(s=)[]A(s=L)[]A(s=)[]",
         "W:REPEAT: index_list attribute overrides count attribute"},
        {"<REPEAT count='5/2' start=' -1'><REPEAT count='$index$+1' index_name='j'><A "
         "v='$index$,$j$'/></REPEAT></REPEAT>",
         "A(v=0,0)[]"},
        {"<REPEAT count='1' start='7'><REPEAT count='2'><A v='$index$'/></REPEAT></REPEAT>", "A(v=7)[]A(v=7)[]"},
        {"<REPEAT count='2' start='2147483647'><A v='$index$'/></REPEAT>", "A(v=2147483647)[]A(v=2147483648)[]"},
        {"\n<REPEAT count='n'><A/></REPEAT><B/>", "B[]", "E:Line 2:'n' is an invalid formula.", false},
        {"<REPEAT count='4294967297'><A/></REPEAT>", "", "E:Line 1:'4294967297' is an invalid formula.", false},
        {"<REPEAT count='0/0'><A/></REPEAT>", "", "E:Line 1:'0/0' is an invalid formula.", false},
    });
}

TEST_F(SkinParser, Definitions) {
    // An error message does not always fail the parse: the two faulty definitions of X are logged,
    // yet the result is true. An element or template may be undefined while it is still open, and
    // its end must nevertheless close what its start opened.
    Expect({
        {"<DEFINE><A base_type='B'/></DEFINE><A/>", "A[]",
         "E:A: you cannot redefine reserved elements. Please choose another name for your definition", false},
        {"<DEFINE><X base_type='X'/></DEFINE><X/>", "",
         "E:X: base_type cannot be the same as the defined element name."},
        {"<DEFINE><X base_type='A'/><X/></DEFINE><X/>", "",
         "E:X: invalid definition, the mandatory 'base_type' attribute is not defined\n"
         "W:X: this element has already been defined. The new definition overrides the previous one."},
        {"<DEFINE><X base_type='A'/></DEFINE><X><UNDEFINE><X/><B/></UNDEFINE></X>", "A(base_type=A)[]"},
        {"<TEMPLATE id='T'><A><TEMPLATE_INNER_CONTENT/></A></TEMPLATE><T><UNDEFINE><T/></UNDEFINE><B/></T>", "A[B[]]"},
    });
}

TEST_F(SkinParser, Templates) {
    // Without a placeholder the content follows the template's own elements. With two, only the
    // first receives it, but one placeholder inside a repeat is filled on each pass. Of two
    // templates with the same id, the first stays.
    Expect({
        {"<TEMPLATE id='T'><A/></TEMPLATE><T><B/></T>", "A[]B[]"},
        {"<TEMPLATE><A/></TEMPLATE><B/>", "B[]", "E:id attribute missing in template definition.", false},
        {"<TEMPLATE id='T'><A/></TEMPLATE><TEMPLATE id='T'><B/></TEMPLATE><T/>", "A[]",
         "E:'T': template already defined.", false},
        {"<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><A/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T><B/></T>", "B[]A[]",
         "W:TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"},
        {"<TEMPLATE id='T'><TEMPLATE id='$n$'><A><TEMPLATE_INNER_CONTENT/></A></TEMPLATE></TEMPLATE><T "
         "n='U'/><U><U><B/></U></U>",
         "A[A[B[]]]"},
        {"<TEMPLATE id='T'><REPEAT count='2'><A><TEMPLATE_INNER_CONTENT/></A></REPEAT></TEMPLATE><T><B/></T>",
         "A[B[]]A[B[]]"},
    });
}

TEST_F(SkinParser, ExpandedTextSeesTheInnermostTemplateItsRepeatsAndTheVariables) {
    const std::string prelude = "<VARIABLE id='v' value='V'/><TEMPLATE id='IN' q='Q'><SCRIPT/></TEMPLATE>";
    // Inside IN the p and the index of the surrounding T are out of reach, while variables remain
    // visible. Content passed to T differs by route: ExpandText finds p there, but the attribute
    // $p$ written by the caller stays as it is.
    Expect({
        {prelude + "<TEMPLATE id='T'><REPEAT count='1'><SCRIPT/><IN/></REPEAT></TEMPLATE><T p='P'/>",
         "{P $q$ 0 V}{$p$ Q $index$ V}"},
        {prelude + "<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/></TEMPLATE><T p='P'><SCRIPT/><A p='$p$'/></T><SCRIPT/>",
         "{P $q$ $index$ V}A(p=$p$)[]{$p$ $q$ $index$ V}"},
    });
}

TEST_F(SkinParser, ARefusedRootGetsNeitherHandlerAndKeepsTheScopesInStep) {
    parser.SetRootElementName("SKIN");
    // Both the outer A and the inner SKIN are refused, yet their children are parsed. C stands
    // after the refused SKIN and must still see v; if the end of SKIN closed a scope that its
    // start never opened, v would be lost.
    EXPECT_FALSE(parser.ParseSkinBuffer("<A><B><LOCAL_VARIABLE id='v' value='1'/><SKIN/><C v='$v$'/></B></A>"));
    EXPECT_EQ(TakeStream(), "B[C(v=1)[]]");
    EXPECT_EQ(TakeProblems(),
              "E:Invalid file: root element must be 'SKIN'\nE:Invalid file: 'SKIN' is reserved for root element");
}

TEST_F(SkinParser, TheLastHandlerWinsAndItsFailureDoesNotStopTheParse) {
    // Replaces only the start handler of A and returns false, as Write returns true. The old end
    // handler still adds its bracket, hence A] in the stream.
    parser.RegisterStartElementHandler("A", [this](const auto&) { return !Write(parser.GetCurrentElementName()); });
    Expect({{"<A/><B/>", "A]B[]", "", false}});
    parser.ClearElementHandlers();
    Expect({{"<A/><VARIABLE/>", "", "E:mandatory id for VARIABLE attribute empty or missing", false}});
    EXPECT_FALSE(parser.ParseSkinBuffer(nullptr));
}

TEST_F(SkinParser, AThrowingHandlerEndsTheParseCleanly) {
    parser.RegisterStartElementHandler("B", [](const auto&) -> bool { throw 1; });
    parser.RegisterStartElementHandler("C", [](const auto&) -> bool { throw std::bad_alloc(); });
    // The A after T is missing from the first stream because the exception ends the whole parse.
    // The last case shows that the parser still works afterwards.
    Expect({{"<TEMPLATE id='T'><REPEAT count='2'><B/></REPEAT></TEMPLATE><T/><A/>", "", "E:Internal error", false},
            {"<C/>", "", "E:Out of memory", false},
            {"<A/>", "A[]"}});
}

TEST_F(SkinParser, MalformedXmlIsLocatedAndLeavesNothingBehind) {
    parser.RegisterStartElementHandler("LIST", [this](const auto&) {
        parser.BeginRecordingContent();
        return true;
    });
    for (const std::string open : {"<T>", "<TEMPLATE id='U'><A>", "<REPEAT count='1'>", "<DEFINE>", "<LIST>"}) {
        EXPECT_FALSE(
            ParseFile("<SKIN><TEMPLATE id='T'><A><TEMPLATE_INNER_CONTENT/></A></TEMPLATE>\n<LOCAL_VARIABLE id='v'/>" +
                      open + "\n<B <"));
        EXPECT_THAT(TakeProblems(), MatchesRegex(R"(E:Fatal error line 3: .* \(skin\.xml\))")) << open;
        TakeStream();
        Expect({{"<VARIABLE id='v' value='1'/><T/><A v='$v$'/>", "A(v=1)[]"}});
    }
}

TEST_F(SkinParser, AByteThatIsNoUtf8IsNamedWhereItStands) {
    const std::string lines = "<SKIN>\n" + std::string(14, '\n');
    // Columns count characters, not bytes: in the second case the two-byte é is one column, so the
    // bad byte is in column 8. A CR LF pair and a lone CR each end a line. A broken sequence is
    // reported where it begins.
    const struct {
        std::string text;
        const char* problem; ///< empty: the skin loads
    } cases[] = {
        {lines + "<A t='\xFF'/></SKIN>", "line 16: at column 7, byte 0xFF begins no UTF-8 sequence"},
        {"<SKIN>\r\n\r\n<A t='\xC3\xA9\x80'/></SKIN>", "line 3: at column 8, byte 0x80 continues no UTF-8 sequence"},
        {"<SKIN>\r\r<A t='\xE2\x82x'/></SKIN>",
         "line 3: at column 7, byte 0x78 breaks the 3-byte UTF-8 sequence that byte 0xE2 begins"},
        {"<SKIN><A t='\xC0\xAF'/></SKIN>", "line 1: at column 13, byte 0xC0 begins no UTF-8 sequence"},
        {"<SKIN><A t='\xE0\x80\xAF'/></SKIN>",
         "line 1: at column 13, bytes 0xE0 0x80 begin an overlong 3-byte UTF-8 sequence"},
        {"<SKIN><A t='\xED\xA0\x80'/></SKIN>",
         "line 1: at column 13, bytes 0xED 0xA0 begin a surrogate, which UTF-8 does not encode"},
        {"<SKIN><A/></SKIN>\n\xF0\x9F",
         "line 2: at column 1, the text ends within the 4-byte UTF-8 sequence that byte 0xF0 begins"},
        {"<?xml version='1.0' encoding='UTF-8'?>\n<SKIN><A t='\xFF'/></SKIN>",
         "line 2: at column 13, byte 0xFF begins no UTF-8 sequence"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?>\n<SKIN><A t='\xFF'/></SKIN>", ""}};
    for (const auto& [text, problem] : cases) {
        const bool loaded = ParseFile(text);
        EXPECT_EQ(loaded, !*problem) << problem;
        EXPECT_EQ(TakeProblems(), *problem ? "E:Fatal error " + std::string(problem) + " (skin.xml)" : "");
        // In ISO-8859-1 the byte 0xFF is a valid letter, which arrives in the stream as the two
        // UTF-8 bytes C3 BF.
        EXPECT_EQ(TakeStream(), *problem ? "" : "SKIN[A(t=\xC3\xBF)[]]") << problem;
    }
}

TEST_F(SkinParser, GoesOnAfterAMissingOrBrokenInclude) {
    folder.Write("parts/bröken.xml", "<LIB><A>\n<TEMPLATE id='T'><B>");
    // The broken file leaves its A open, so the parser closes it before going on to C in the outer
    // file.
    EXPECT_FALSE(ParseFile("<SKIN><INCLUDE file='none.xml'/><INCLUDE file='parts/bröken.xml'/><C/></SKIN>"));
    EXPECT_EQ(TakeStream(), "SKIN[A[]C[]]");
    const std::string problems = TakeProblems();
    EXPECT_THAT(problems, HasSubstr("E:" + folder.Path("none.xml") + ": file does not exist\nE:Fatal error line 2: "));
    EXPECT_THAT(problems, testing::EndsWith(" (parts/bröken.xml)"));
    // The device delivers bytes without end, so the include must fail instead of reading to the
    // end.
    EXPECT_FALSE(Parse("<INCLUDE file='/dev/zero'/>"));
}

TEST_F(SkinParser, RunawayExpansionsEndWithAMessage) {
    std::string ring, deep;
    // Each template in the ring uses the next one twice, so the work doubles with every level. The
    // limit of 128 applies to one template, which a ring of 100 would reach only after thousands
    // of levels, so total depth needs a limit too.
    for (int index = 0; index < 100; ++index) {
        const std::string next = "<T" + std::to_string((index + 1) % 100) + "/>";
        ring += "<TEMPLATE id='T" + std::to_string(index) + "'>" + next + next + "</TEMPLATE>";
    }
    for (int level = 0; level < 5000; ++level)
        deep = "<X>" + deep + "</X>";
    folder.Write("self.xml", "<LIB><INCLUDE file='self.xml'/><INCLUDE file='self.xml'/></LIB>");

    const std::pair<std::string, const char*> cases[] = {
        {"<INCLUDE file='self.xml'/>", "files are included too deeply (self.xml)"},
        {"<DEFINE><X base_type='Y'/><Y base_type='X'/></DEFINE><X/>",
         "X: the definitions of this element form a cycle"},
        {"<TEMPLATE id='T'><T/><T/></TEMPLATE><T/>",
         "W:Recursion detected: 'T has been recursively instantiated more than 128 times."},
        {ring + "<T0/>", "nested too deeply"},
        {"<REPEAT count='1'>" + deep + "</REPEAT>", "nested too deeply"},
        {"<REPEAT count='2000000000'/>", "too many"}};
    for (const auto& [body, message] : cases) {
        EXPECT_FALSE(ParseFile("<SKIN>" + body + "</SKIN>")) << message;
        EXPECT_EQ(TakeStream(), "SKIN[]");
        EXPECT_THAT(TakeProblems(), HasSubstr(message));
    }
}

// Each of these once took gigabytes. The first error names the line; the rest of the skin is skipped, and counted once.
TEST_F(SkinParser, BoundsTheTextAndTheElementsThatRepeatsAndTemplatesMake) {
    const struct {
        const char* file;
        const char* problems;
    } cases[] = {
        {"variable-doubled-in-a-repeat",
         "E:line 1: VARIABLE: its text grows beyond 16 MiB once variables and parameters are replaced (skin.xml)"},
        {"template-parameter-doubled",
         "E:line 1: T: its text grows beyond 16 MiB once variables and parameters are replaced (skin.xml)"},
        {"repeat-of-unknown-elements", "E:line 1: repeats and templates make more than 200000 elements (skin.xml)\n"
                                       "E:1000 elements were skipped"},
    };
    for (const auto& [file, problems] : cases) {
        EXPECT_FALSE(ParseFile(Testing::ReadFile(Testing::SourcePath(std::string("tests/fuzz/corpus/skin/") + file))))
            << file;
        EXPECT_EQ(TakeStream(), "SKIN[]");
        // Counts the info messages as well, so a message for each skipped element would fail here.
        EXPECT_LE(log.GetMessages().size(), 4u) << file;
        EXPECT_EQ(TakeProblems(), problems);
    }
}

TEST_F(SkinParser, BoundsTheTextThatEntitiesMake) {
    for (const char* file : {"entity-repeated-in-content", "entity-repeated-in-an-attribute"}) {
        EXPECT_FALSE(ParseFile(Testing::ReadFile(Testing::SourcePath(std::string("tests/fuzz/corpus/skin/") + file))));
        EXPECT_EQ(TakeProblems(), "E:Fatal error line 1: entities make more than 16 MiB of text (skin.xml)") << file;
    }
}

TEST_F(SkinParser, ExpandedTextThatWouldGrowTooLongIsAnErrorOfItsLine) {
    parser.SetVariable("v", std::string(10 << 20, 'x').c_str());
    EXPECT_FALSE(ParseFile("<SKIN><TEMPLATE id='T'><SCRIPT/></TEMPLATE>\n<T p='$v$'/></SKIN>"));
    EXPECT_EQ(TakeStream(), "SKIN[]");
    EXPECT_EQ(TakeProblems(),
              "E:line 2: the text grows beyond 16 MiB once variables and parameters are replaced (skin.xml)");
}

TEST_F(SkinParser, ARecursiveTemplateGetsItsFullDepthAtEveryUse) {
    EXPECT_FALSE(Parse("<TEMPLATE id='T'><A/><T/></TEMPLATE><T/><T/>"));
    // The depth counts only nested uses, so the second T starts again from zero and also gives
    // 128.
    EXPECT_EQ(std::ranges::count(stream, 'A'), 2 * 128);
}

TEST_F(SkinParser, ReadsNoExternalEntityAndBoundsInternalOnes) {
    const std::string entity = folder.Write("entity.xml", "<B/>");
    // A B in the stream would betray that an external file was read, whether as the element from
    // entity.xml or as the default attribute from skin.dtd. Some results go unchecked, as only the
    // stream matters.
    ParseFile("<!DOCTYPE SKIN [<!ENTITY e SYSTEM '" + entity + "'>]><SKIN>&e;</SKIN>");
    const std::string doctype = folder.Write("skin.dtd", "<!ATTLIST A secret CDATA 'B'>");
    EXPECT_TRUE(ParseFile("<!DOCTYPE SKIN SYSTEM '" + doctype + "' [<!ENTITY e 'ok'>]><SKIN><A v='&e;'/></SKIN>"));
    ParseFile("<!DOCTYPE SKIN [<!ENTITY % p SYSTEM '" + doctype + "'>%p;]><SKIN><A/></SKIN>");
    EXPECT_THAT(stream, HasSubstr("A(v=ok)"));
    EXPECT_THAT(TakeStream(), testing::Not(HasSubstr("B")));

    std::string entities = "<!ENTITY e0 'x'>";
    // Each entity is the previous one twice, so e40 would stand for 2^40 characters, about a
    // million million.
    for (int level = 1; level <= 40; ++level)
        entities += "<!ENTITY e" + std::to_string(level) + " '&e" + std::to_string(level - 1) + ";&e" +
                    std::to_string(level - 1) + ";'>";
    EXPECT_FALSE(ParseFile("<!DOCTYPE SKIN [" + entities + "]><SKIN a='&e40;'/>"));
    EXPECT_FALSE(ParseFile("<!DOCTYPE SKIN [" + entities + "]><SKIN>&e40;</SKIN>"));
}

TEST_F(SkinParser, HandlersRunInTheClassicLocaleWhileTheProcessKeepsItsOwn) {
    const Testing::CCommaLocale locale;
    // The number prints with a dot although setlocale still reports the comma locale, so the
    // classic locale applies to the parsing thread and not to the process.
    parser.RegisterStartElementHandler(
        "B", [this](const auto&) { return Write(std::to_string(0.5) + std::setlocale(LC_NUMERIC, nullptr)); });
    Expect({{"<VARIABLE id='v' formula='1.5/2'/><A v='$v$' w='€'><B/></A>", "A(v=0.75,w=€)[0.500000comma]]"}});
    EXPECT_EQ(std::to_string(0.5), "0,500000");
}

TEST_F(SkinParser, RecordedContentReplaysInAFreshParserWithTheSameFiles) {
    std::unique_ptr<IParsedTemplate> content;
    Serialization::CMemDataObject state;
    void* userData = nullptr;
    // While recording, the content reaches no handlers, which is why only C shows up within SKIN.
    // The pointer given here comes back from EndRecordingContent, and the end handler saves the
    // parser state that a replay needs.
    parser.RegisterStartElementHandler("LIST", [&](const auto&) {
        parser.BeginRecordingContent(&state);
        return true;
    });
    parser.RegisterEndElementHandler("LIST", [&] {
        content = parser.EndRecordingContent(&userData);
        return parser.GetPublicState().SerializeTo(state);
    });
    folder.Write("item.xml", "<B/>");
    ASSERT_TRUE(ParseFile("<SKIN><VARIABLE id='v' value='1'/><TEMPLATE id='T'><A v='$v$' id='$item$'/></TEMPLATE>"
                          "<LIST><T/><LIST><INCLUDE file='item.xml'/></LIST></LIST><C/></SKIN>"));
    EXPECT_EQ(TakeStream(), "SKIN[C[]]");
    EXPECT_EQ(userData, &state);
    EXPECT_FALSE(parser.EndRecordingContent(&userData));
    EXPECT_EQ(userData, nullptr);

    for (const std::string item : {"one", "two"}) {
        CRecordingParser fresh;
        // The state must be restored before the replay: the content relies on the template T, the
        // variable v and the current file, against which item.xml is resolved. $item$ had no value
        // when recorded and takes it from the attributes given here.
        ASSERT_TRUE(fresh.parser.GetPublicState().DeSerializeFrom(state));
        EXPECT_TRUE(
            content->Instantiate(Containers::CNamedAttributes{{"item", item.c_str()}}, &fresh.parser)->Continue());
        EXPECT_EQ(fresh.stream, "A(id=" + item + ",v=1)[]B[]");
        EXPECT_EQ(fresh.parser.GetCurrentFile(), folder.Path("skin.xml"));
        EXPECT_TRUE(fresh.parser.HasSucceeded());
    }
}

} // namespace
} // namespace Quarx::AppEngine
