#pragma once

#include "SkinEngine/parser/DefineParser.h"
#include "SkinEngine/parser/SkinBudget.h"
#include "SkinEngine/parser/SkinFiles.h"
#include "SkinEngine/parser/TemplateParser.h"
#include "SkinEngine/parser/XmlReader.h"
#include "foundation/core/Command.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Quarx::AppEngine {

/// Whole numbers that fit an `int` in plain decimal, all others with 20 significant digits, in the "C" locale.
Core::CCharString NumberToSkinText(double value);

/// [owner] Reads skin XML, runs the preprocessor over it and hands the remaining elements to the handlers registered
/// for their names. Problems go to the log and make the parse answer false, but it runs to the end and never throws. A
/// handler must not start another parse on the same parser.
class CSkinParser : public IParserElementHandler, public CSkinFiles {
public:
    using StartHandler = Core::TIArgReturnCommand<bool, const Attributes&>;
    using EndHandler = Core::TIReturnCommand<bool>;

    /// What a fresh parser must read to resolve files as this one does now, before it replays recorded content.
    class CPublicState final : public Serialization::ISerializable {
    public:
        explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}

        bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser& m_parser;
    };

    /// The log is borrowed and may be null.
    explicit CSkinParser(Core::IMessageLog* log);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;

    /// Each takes over the handler, which replaces an earlier one of that name; false for a null name or handler.
    bool RegisterStartElementHandler(const char* name, StartHandler* handler);
    bool RegisterEndElementHandler(const char* name, EndHandler* handler);
    bool RegisterStartElementHandler(const char* name, std::function<bool(const Attributes&)> handler);
    bool RegisterEndElementHandler(const char* name, std::function<bool()> handler);

    /// Leaves only the preprocessor's directives.
    void ClearElementHandlers();

    /// The name that the first element, and no other, must have; empty for no check.
    void SetRootElementName(const char* name) { m_rootElementName = name; }

    /// Variables, definitions and templates last until the end of the next parse.
    void SetVariable(const char* name, const char* value) { m_variables.SetValue(name, value); }
    const Attributes& GetVariables() const { return m_variables; }
    void ClearDefinitions() { m_definitions.Clear(); }

    /// After a fatal XML error the elements that are open get no end.
    bool ParseRootFile(const char* path);
    bool ParseSkinBuffer(const char* text);

    /// Reads a file into the running parse, as INCLUDE does. Elements that a broken file leaves open are ended.
    bool ParseSkinFile(const char* path);

    /// The element that the XML reader reported last; during a replay, the one that caused it.
    const char* GetCurrentElementName() const { return m_currentElementName; }
    const char* GetCurrentFile() const { return m_currentFile; }
    /// Both are 0 while no document is being read.
    int GetCurrentLine() const { return m_reader ? m_reader->GetLine() : 0; }
    int GetCurrentColumn() const { return m_reader ? m_reader->GetColumn() : 0; }

    Core::IMessageLog* GetMessageLog() const { return m_report.GetLog(); }
    CPublicState& GetPublicState() { return m_publicState; }

    /// The bounds of the skin that the last root parse read; a parser that builds a collection's item shares that of
    /// the skin it belongs to.
    CSkinBudget& GetBudget() { return *m_budget; }
    std::shared_ptr<CSkinBudget> ShareBudget() const { return m_budget; }
    void UseBudget(std::shared_ptr<CSkinBudget> budget) { m_budget = std::move(budget); }
    /// Every element that reaches the preprocessor, recorded or handled, since the last root parse began.
    int GetStartedElements() const { return m_startedElements; }

    /// False once an element of the running or last parse, or one replayed into this parser, has failed.
    bool HasSucceeded() const { return m_succeeded; }

    /// For a start handler: the element's content is recorded instead of handled, with definitions, templates and
    /// variables already expanded. Does nothing during a recording. The parser never deletes the user data, and
    /// forgets it when a broken document ends the parse first.
    void BeginRecordingContent(void* userData = nullptr);

    /// For the element's end handler. Null, with null user data, when nothing was being recorded.
    std::unique_ptr<IParsedTemplate> EndRecordingContent(void** userData = nullptr);

    /// The text with the parameters of the innermost template and of its repeats replaced, and then the variables.
    /// Empty, after an error, when that would make it too long.
    Core::CCharString ExpandText(const char* text);

    /// Logs an error that names the line and the file being read, and answers false.
    bool ReportErrorHere(const char* message) const;

    bool StartElement(const char* name, Containers::INamedAttributes& attributes) override;
    bool StartOverlongElement(const char* name) override;

    /// Ends the innermost open element in the way that its start calls for.
    bool EndElement(const char* name) override;

private:
    /// A template or a repeat item being replayed. While it lives, its parameters are among the parser's scopes.
    struct CReplay {
        CReplay(CSkinParser& owner, IParsedTemplate& source, const Attributes& parameters, bool hidesOuter);
        CReplay(const CReplay&) = delete;
        CReplay& operator=(const CReplay&) = delete;
        ~CReplay();

        CSkinParser& parser;
        std::unique_ptr<IParsedTemplateInstance> instance;
        bool hidesOuterScopes;
    };

    /// What became of an element's start.
    enum class Route { Dropped, Repeat, Template, Content, Definition, Instance, Handler };

    struct COpenElement {
        Route route;
        std::string name = {};                      // after its definitions were followed
        std::unique_ptr<CReplay> pausedReplay = {}; // waits at the place of the inner content
    };

    struct CRepeat {
        int count = 0;
        int start = 0;
        Core::CCharString indexList;
        Core::CCharString indexName;
    };

    struct CLocalVariable {
        int depth;
        Core::CCharString name;
    };

    /// What starts anew with every parse.
    struct CProgress {
        bool rootSeen = false;
        bool insideDefine = false;
        bool insideUndefine = false;
        bool insideTemplate = false;
        std::optional<CRepeat> repeat; // while a REPEAT is being recorded
        int depth = 0;
        std::vector<CLocalVariable> localVariables;
        std::set<Core::CCharString> includedOnce;

        std::set<const IParsedTemplate*> runawayTemplates;
        int includeDepth = 0;
        bool runawayInclude = false;
        int expansions = 0;
        int replayedElements = 0;
        bool abandoned = false;
        int skippedElements = 0;
        std::map<std::string, int, std::less<>> unknownElements; // by name, how often
    };

    // Reading: SkinParser.cpp
    bool RunParse(const std::function<bool()>& read);
    void SetBuiltInVariables();
    void ResetParseState();
    bool ReadFile(const char* path);
    bool ReadDocument(std::string_view document);
    bool CatchFailures(const std::function<void()>& action);
    void SetCurrentFile(const char* path);
    void ReportXmlProblem(CXmlReader::Severity severity, int line, const char* message);
    Core::CCharString DescribeAt(const char* prefix, int line, const char* message) const;

    // Dispatch: SkinParserDispatch.cpp
    bool RouteStart(const char* name, Containers::INamedAttributes& attributes);
    bool RouteEnd(COpenElement element);
    bool Drop();
    bool Skip();
    bool RefuseOverlong(const char* name);
    bool Record(CTemplateParser& recorder, Route route, const char* name, const Attributes& attributes);
    bool ChangeDefinition(const char* name, Containers::INamedAttributes& attributes);
    const char* FollowDefinitions(const char* name, Containers::INamedAttributes& attributes);
    bool CheckRoot(const char* name);
    bool StartInstance(IParsedTemplate& source, const char* name, const Attributes& attributes);
    bool IsRunaway(const IParsedTemplate& source, const char* name);
    bool RunStartHandler(const char* name, const Attributes& attributes);
    bool RunEndHandler(const char* name);
    void LeaveLevel();
    bool CountExpansion();
    void ReportSkippedElements() const;
    bool Abandon(const char* reason);

    // Directives: SkinParserDirectives.cpp
    void RegisterDirectives();
    bool Include(const Attributes& attributes, bool once);
    bool DefineVariable(const Attributes& attributes);
    bool DefineLocalVariable(const Attributes& attributes);
    bool StartRepeat(const Attributes& attributes);
    bool EndRepeat();
    bool ReplayRepeatItem(IParsedTemplate& body, const char* indexName, const char* index);
    bool ReadIntegerAttribute(const Attributes& attributes, const char* name, int& value);

    CReporter m_report;
    CPublicState m_publicState{*this};
    // Shared, so that a running handler survives being replaced.
    CoreUtilities::TTextMap<std::shared_ptr<StartHandler>> m_startHandlers;
    CoreUtilities::TTextMap<std::shared_ptr<EndHandler>> m_endHandlers;
    Core::CCharString m_rootElementName;
    Core::CCharString m_currentElementName;
    Core::CCharString m_currentFile;
    const CXmlReader* m_reader = nullptr;
    bool m_succeeded = true;

    Containers::CNamedAttributes m_variables;
    CDefineParser m_definitions;
    CTemplateParser m_templates;
    CTemplateParser m_repeatRecorder;
    std::unique_ptr<CTemplateParser> m_contentRecorder;
    void* m_contentUserData = nullptr;
    CProgress m_progress;
    std::shared_ptr<CSkinBudget> m_budget = std::make_shared<CSkinBudget>();
    int m_startedElements = 0;
    std::vector<const CReplay*> m_scopes;
    std::vector<COpenElement> m_openElements; // last, since its replays refer to the scopes and the templates
};

} // namespace Quarx::AppEngine
