/*
 * Decides for each element that starts or ends whether it is recorded, taken as a definition,
 * expanded as a template or given to a handler. The start puts its route on the stack of open
 * elements; the matching end pops it and finishes that route. Template instances replay their
 * elements into the same StartElement and EndElement, so routing is re-entrant, and the counters
 * in m_progress bound the expansion. The scopes are the replays whose parameters ExpandText
 * replaces. Once the parse is abandoned, new elements are dropped but still stacked, so that ends
 * keep matching.
 */
#include "SkinEngine/parser/SkinParser.h"

#include "SkinEngine/parser/DelimitedNames.h"
#include "SkinEngine/parser/SkinBounds.h"

#include <string>

namespace Quarx::AppEngine {

using Containers::INamedAttributes;
using Core::CCharString;

using namespace SkinBounds;

namespace {

constexpr const char* kRecordedContentId = "RecordedContent";
const std::string kTextGrowsTooLong =
    " grows beyond " + std::to_string(kMaxExpandedTextLength >> 20) + " MiB once variables and parameters are replaced";
const std::string kTooManyReplayedElements =
    "repeats and templates make more than " + std::to_string(kMaxReplayedElements) + " elements";

} // namespace

CSkinParser::CReplay::CReplay(CSkinParser& owner, IParsedTemplate& source, const Attributes& parameters,
                              bool hidesOuter)
    : parser(owner), instance(source.Instantiate(parameters, &owner)), hidesOuterScopes(hidesOuter) {
    // The scopes hold the address of this object, so it must stay where it is until the destructor
    // takes it out.
    parser.m_scopes.push_back(this);
}

CSkinParser::CReplay::~CReplay() {
    std::erase(parser.m_scopes, this);
}

bool CSkinParser::StartElement(const char* name, INamedAttributes& attributes) {
    const bool started = RouteStart(name, attributes);
    m_succeeded &= started;
    return started;
}

bool CSkinParser::EndElement(const char* /*name*/) {
    if (m_openElements.empty())
        return true;
    // Moved out before routing, because ending an instance resumes its replay, which pushes and
    // pops on this same stack.
    COpenElement element = std::move(m_openElements.back());
    m_openElements.pop_back();
    const bool ended = RouteEnd(std::move(element));
    m_succeeded &= ended;
    return ended;
}

// Every road adds exactly one open element.
bool CSkinParser::RouteStart(const char* name, INamedAttributes& attributes) {
    ++m_startedElements;
    // Scopes count as well: a template met inside a replay is expanded before its own element is
    // stacked, so a chain of nested templates would otherwise deepen the call stack while the open
    // elements stay few.
    if (m_openElements.size() + m_scopes.size() >= kMaxNesting)
        Abandon("elements are nested too deeply");
    // Counts whatever starts while a replay is in scope, including the children of an element
    // whose template is paused.
    if (!m_scopes.empty() && ++m_progress.replayedElements > kMaxReplayedElements)
        Abandon(kTooManyReplayedElements.c_str());
    if (m_progress.abandoned)
        return Skip();
    // Repeats and templates are recorded before any expansion, so that definitions and variables
    // are resolved when the elements are replayed, not when they are read.
    if (m_progress.repeat)
        return Record(m_repeatRecorder, Route::Repeat, name, attributes);
    if (m_progress.insideDefine || m_progress.insideUndefine)
        return ChangeDefinition(name, attributes);
    if (m_progress.insideTemplate)
        return Record(m_templates, Route::Template, name, attributes);

    name = FollowDefinitions(name, attributes);
    if (!name)
        return Drop();
    if (Containers::ReplaceDelimitedNamesInAttributes(m_variables, attributes) == Containers::EReplacement::kTooLong)
        return RefuseOverlong(name);
    if (IParsedTemplate* source = m_templates.GetTemplatesMap().FindTemplate(name))
        return StartInstance(*source, name, attributes);
    // Content, unlike repeats and templates, is recorded after definitions, variables and
    // templates have been expanded.
    if (m_contentRecorder)
        return Record(*m_contentRecorder, Route::Content, name, attributes);
    return RunStartHandler(name, attributes);
}

bool CSkinParser::RouteEnd(COpenElement element) {
    const char* name = element.name.c_str();
    switch (element.route) {
    case Route::Dropped:
        break;
    case Route::Repeat:
        m_repeatRecorder.RecordEndElement(name);
        break;
    case Route::Template:
        m_templates.RecordEndElement(name);
        break;
    case Route::Content:
        // The recorder is gone if EndRecordingContent ran while this element was open.
        if (m_contentRecorder)
            m_contentRecorder->RecordEndElement(name);
        break;
    case Route::Definition:
        LeaveLevel();
        break;
    case Route::Instance:
        // Only a template recorded without a log has a second placeholder to pause at.
        while (element.pausedReplay && !element.pausedReplay->instance->Continue()) {
        }
        break;
    case Route::Handler:
        return RunEndHandler(name);
    }
    return true;
}

bool CSkinParser::Drop() {
    m_openElements.push_back({Route::Dropped});
    return false;
}

bool CSkinParser::Skip() {
    ++m_progress.skippedElements;
    return Drop();
}

bool CSkinParser::StartOverlongElement(const char* name) {
    // A replay calls this in place of StartElement and still sends the end, so an open element has
    // to be stacked here as well.
    m_succeeded &= RefuseOverlong(name);
    return false;
}

/// The text could only go on doubling, so nothing more is read.
bool CSkinParser::RefuseOverlong(const char* name) {
    Abandon(CCharString(name) + ": its text" + kTextGrowsTooLong.c_str());
    return Drop();
}

bool CSkinParser::Record(CTemplateParser& recorder, Route route, const char* name, const Attributes& attributes) {
    m_openElements.push_back({route, name});
    recorder.RecordStartElement(name, attributes);
    return true;
}

bool CSkinParser::ChangeDefinition(const char* name, INamedAttributes& attributes) {
    const bool defines = !m_progress.insideUndefine && !m_startHandlers.contains(name);
    // Must return before the push below, since RefuseOverlong stacks an open element itself.
    if (defines &&
        Containers::ReplaceDelimitedNamesInAttributes(m_variables, attributes) == Containers::EReplacement::kTooLong)
        return RefuseOverlong(name);
    // Stacked, with the depth raised, even when the definition is refused further down, because
    // RouteEnd calls LeaveLevel for this route.
    m_openElements.push_back({Route::Definition});
    ++m_progress.depth;
    if (m_progress.insideUndefine) {
        m_definitions.Undefine(name);
        return true;
    }
    if (!defines)
        return m_report.Error(
            CCharString(name) +
            ": you cannot redefine reserved elements. Please choose another name for your definition");
    m_definitions.Define(name, attributes);
    return true;
}

/// The name at the end of the chain of definitions; null after reporting a cycle or a misplaced root.
const char* CSkinParser::FollowDefinitions(const char* name, INamedAttributes& attributes) {
    const char* current = name;
    // With n definitions, a chain without a cycle takes at most n expansions and one last look
    // that finds none. For A to B to C, which is two definitions, step 0 gives B, step 1 gives C
    // and step 2 returns C; a third expansion would mean a cycle.
    for (std::size_t step = 0; step <= m_definitions.GetCount(); ++step) {
        if (!CheckRoot(current))
            return nullptr;
        const char* baseType = m_definitions.ExpandElement(current, attributes);
        if (!baseType)
            return current;
        current = baseType;
    }
    ReportErrorHere(CCharString(name) + ": the definitions of this element form a cycle");
    return nullptr;
}

bool CSkinParser::CheckRoot(const char* name) {
    if (m_rootElementName.IsEmpty())
        return true;
    const bool isFirst = !std::exchange(m_progress.rootSeen, true);
    // Right in two cases: the first element bears the root's name, or a later one does not.
    if (isFirst == (m_rootElementName == name))
        return true;
    return m_report.Error(isFirst
                              ? CCharString("Invalid file: root element must be '") + m_rootElementName + "'"
                              : CCharString("Invalid file: '") + m_rootElementName + "' is reserved for root element");
}

bool CSkinParser::StartInstance(IParsedTemplate& source, const char* name, const Attributes& attributes) {
    if (IsRunaway(source, name) || !CountExpansion())
        return Drop();

    ++m_progress.depth;
    auto replay = std::make_unique<CReplay>(*this, source, attributes, true);
    // Runs the template's elements through this parser at once. True means that the end was
    // reached, so the scope goes now; false means a placeholder, and the scope stays for the
    // children that come next.
    if (replay->instance->Continue())
        replay.reset();
    LeaveLevel();
    // Above the elements that the replay left open, because this element's end comes first and brings theirs.
    m_openElements.push_back({.route = Route::Instance, .pausedReplay = std::move(replay)});
    return true;
}

/// A template that hit the limit stays refused until its outermost instance ends; otherwise one that names itself twice
/// would still expand 2^128 times.
bool CSkinParser::IsRunaway(const IParsedTemplate& source, const char* name) {
    // If the limit were 4, a call that finds 4 live instances would add the template and warn
    // once. When the count falls to 3 the template is still in the set and still refused, until a
    // call finds the count at 0.
    auto& runaways = m_progress.runawayTemplates;
    if (source.GetInstanceCount() == 0)
        runaways.erase(&source);
    else if (source.GetInstanceCount() >= kMaxLiveInstances && runaways.insert(&source).second)
        m_report.Warning(CCharString("Recursion detected: '") + name + " has been recursively instantiated more than " +
                         Core::IntToString(kMaxLiveInstances) + " times.");
    return runaways.contains(&source);
}

bool CSkinParser::RunStartHandler(const char* name, const Attributes& attributes) {
    m_openElements.push_back({Route::Handler, name});
    ++m_progress.depth;
    // The copied pointer keeps the handler alive during the call even if its entry leaves the map.
    if (const auto entry = m_startHandlers.find(name); entry != m_startHandlers.end())
        return std::shared_ptr(entry->second)->Execute(attributes);
    // Reported at the first meeting only; ReportSkippedElements gives the total. An unknown
    // element does not fail the parse.
    if (++m_progress.unknownElements[name] == 1)
        m_report.Info(CCharString("Skipping '") + name + "': unknown tag");
    return true;
}

bool CSkinParser::RunEndHandler(const char* name) {
    const auto entry = m_endHandlers.find(name);
    const bool ended = entry == m_endHandlers.end() || std::shared_ptr(entry->second)->Execute();
    // Comes after the end handler, which can therefore still use the variables local to this
    // element.
    LeaveLevel();
    return ended;
}

void CSkinParser::LeaveLevel() {
    --m_progress.depth;
    auto& locals = m_progress.localVariables;
    // Relies on the list being in order of depth: going from 3 to 2 removes the entries of depth 3
    // and stops at the first of depth 2 or less.
    for (; !locals.empty() && locals.back().depth > m_progress.depth; locals.pop_back())
        m_variables.RemoveValue(locals.back().name);
}

/// Counts a template instance, a repeat item or an included file; false when the parse must not expand any more.
bool CSkinParser::CountExpansion() {
    if (m_progress.abandoned)
        return false;
    // The expansion that reaches kMaxExpansions still passes; the next one abandons the parse.
    return ++m_progress.expansions <= kMaxExpansions ||
           Abandon("too many templates, repeats and includes are expanded");
}

/// From here on every element is dropped, while those that are open still get their ends.
bool CSkinParser::Abandon(const char* reason) {
    if (!std::exchange(m_progress.abandoned, true))
        ReportErrorHere(reason);
    return false;
}

/// Once for the parse, rather than once for each element.
void CSkinParser::ReportSkippedElements() const {
    for (const auto& [name, count] : m_progress.unknownElements) {
        if (count > 1)
            m_report.Info(CCharString("Skipping '") + name.c_str() + "': unknown tag, " + Core::IntToString(count) +
                          " times in all");
    }
    if (m_progress.skippedElements > 0)
        m_report.Error(Core::IntToString(m_progress.skippedElements) + " elements were skipped");
}

void CSkinParser::BeginRecordingContent(void* userData) {
    // While content is being recorded, a second call changes nothing, not even the user data.
    if (m_contentRecorder)
        return;
    m_contentRecorder = std::make_unique<CTemplateParser>(nullptr, nullptr, nullptr);
    m_contentRecorder->BeginRecording(kRecordedContentId, Containers::CNamedAttributes());
    m_contentUserData = userData;
}

std::unique_ptr<IParsedTemplate> CSkinParser::EndRecordingContent(void** userData) {
    if (userData)
        *userData = m_contentUserData;
    m_contentUserData = nullptr;
    const auto recorder = std::move(m_contentRecorder);
    return recorder ? recorder->GetTemplatesMap().DetachTemplate(kRecordedContentId) : nullptr;
}

CCharString CSkinParser::ExpandText(const char* text) {
    // Goes from the innermost scope outwards to the first that hides those outside it, and
    // includes that one. For a template inside a repeat inside another template, only the
    // innermost template's parameters apply.
    auto scope = m_scopes.end();
    while (scope != m_scopes.begin() && !(*--scope)->hidesOuterScopes) {
    }

    CCharString expanded = text;
    bool fits = true;
    // The text is copied because the result is written into the same string that it would
    // otherwise be read from.
    for (; scope != m_scopes.end() && fits; ++scope)
        fits = (*scope)->instance->SubstituteParameters(CCharString(expanded), expanded);
    // Variables come last, so names that the parameters bring in are replaced too. A text that is
    // too long comes back empty.
    if (fits && Containers::ReplaceDelimitedNames(m_variables, expanded) != Containers::EReplacement::kTooLong)
        return expanded;
    m_succeeded = ReportErrorHere(("the text" + kTextGrowsTooLong).c_str());
    return {};
}

} // namespace Quarx::AppEngine
