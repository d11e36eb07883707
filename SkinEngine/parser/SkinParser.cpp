/*
 * Drives a parse from a root file or a text in memory down to the element callbacks. `RunParse`
 * prepares fresh state, runs the read and clears up; `ReadFile` loads one file, and `ReadDocument`
 * feeds its bytes to an XML reader that calls `StartElement` and `EndElement`. An included file
 * enters through `ParseSkinFile` while the outer reader is still inside a callback, so the current
 * file and the reader are saved and restored around each read. Errors gather in `m_succeeded`,
 * which starts as true for each root parse.
 */
#include "SkinEngine/parser/SkinParser.h"

#include "foundation/core/ClassicLocale.h"
#include "foundation/serialization/DataStream.h"
#include "foundation/system/Files.h"
#include "platform/system/FileContent.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

namespace {

constexpr const char* kStartFailure = "Unknown internal error";

CFilePath Normalized(const char* path) {
    CFilePath normalized = path;
    normalized.Normalize();
    return normalized;
}

// Ownership is taken before the checks, so a handler refused for its null name is deleted here and
// the caller must not use it again.
template <class Handler>
bool Register(CoreUtilities::TTextMap<std::shared_ptr<Handler>>& handlers, const char* name, Handler* handler) {
    std::shared_ptr<Handler> owned(handler);
    if (!name || !owned)
        return false;
    handlers.insert_or_assign(name, std::move(owned));
    return true;
}

} // namespace

bool CSkinParser::CPublicState::SerializeTo(Serialization::IWriteDataStream& stream) const {
    // The first result is held back so that the second text is written even when the first fails.
    const bool written = stream.WriteString("rootFilePath", m_parser.GetRootDirectory());
    return stream.WriteString("currentFile", m_parser.m_currentFile) && written;
}

bool CSkinParser::CPublicState::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    CCharString rootDirectory = m_parser.GetRootDirectory();
    bool read = stream.ReadText("rootFilePath", rootDirectory);
    m_parser.SetRootDirectory(rootDirectory);
    read &= stream.ReadText("currentFile", m_parser.m_currentFile);
    return read || stream.HasChanged();
}

CSkinParser::CSkinParser(Core::IMessageLog* log)
    : m_report(log), m_definitions(log), m_templates("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
      m_repeatRecorder("REPEAT", nullptr, log) {
    RegisterDirectives();
}

bool CSkinParser::RegisterStartElementHandler(const char* name, StartHandler* handler) {
    return Register(m_startHandlers, name, handler);
}

bool CSkinParser::RegisterEndElementHandler(const char* name, EndHandler* handler) {
    return Register(m_endHandlers, name, handler);
}

bool CSkinParser::RegisterStartElementHandler(const char* name, std::function<bool(const Attributes&)> handler) {
    return RegisterStartElementHandler(name,
                                       new Core::TLambdaArgReturnCommand<bool, const Attributes&>(std::move(handler)));
}

bool CSkinParser::RegisterEndElementHandler(const char* name, std::function<bool()> handler) {
    return RegisterEndElementHandler(name, new Core::TLambdaReturnCommand<bool>(std::move(handler)));
}

// The directives live in the same maps as the caller's handlers, so they must be registered again
// after clearing.
void CSkinParser::ClearElementHandlers() {
    m_startHandlers.clear();
    m_endHandlers.clear();
    RegisterDirectives();
}

bool CSkinParser::ParseRootFile(const char* path) {
    return RunParse([this, path] {
        SetRootDirectory(Normalized(path).GetDirectory());
        return ReadFile(path);
    });
}

bool CSkinParser::ParseSkinBuffer(const char* text) {
    // No root directory is set for a text in memory; a null text fails the parse without a message
    // of its own.
    return RunParse([this, text] { return text && ReadDocument(text); });
}

bool CSkinParser::ParseSkinFile(const char* path) {
    // Elements up to this level belong to the including file and must stay open; those above it
    // were opened by the file read here.
    const std::size_t level = m_openElements.size();
    const bool read = ReadFile(path);
    const bool ended = CatchFailures([this, level] {
        while (m_openElements.size() > level)
            EndElement(nullptr);
    });
    return read && ended;
}

bool CSkinParser::RunParse(const std::function<bool()>& read) {
    const Core::CScopedClassicLocale locale;
    m_progress = {};
    m_succeeded = true;
    // A new budget replaces the old one instead of resetting it, since parsers of items may still
    // share the old one.
    m_budget = std::make_shared<CSkinBudget>();
    m_startedElements = 0;
    SetBuiltInVariables();
    m_succeeded = read();
    // This must come before the reset, which clears the counts in `m_progress`.
    ReportSkippedElements();
    ResetParseState();
    return m_succeeded;
}

void CSkinParser::SetBuiltInVariables() {
    // Skins test for these two values, so they do not follow the machine.
    SetVariable("_SYSTEM_TYPE_", "Mac");
    SetVariable("_PROCESSOR_ARCHITECTURE_", "x86");
    SetVariable("_PROGRAM_FILES_PATH_", System::GetProgramFilesFolder());
    SetVariable("_PROGRAM_FILES_PATH_X86_", System::GetProgramFilesFolderX86());
    SetVariable("_PROGRAM_FILES_PATH_X64_", System::GetProgramFilesFolderX64());
    SetVariable("_USER_DOCUMENTS_PATH_", System::GetUserDocumentsFolder());
}

void CSkinParser::ResetParseState() {
    // Open elements go first, because their paused replays refer to the templates and scopes.
    m_openElements.clear();
    m_templates.Clear();
    m_repeatRecorder.Clear();
    // The returned recording is dropped at once, which frees what a broken document left
    // unfinished.
    EndRecordingContent();
    m_definitions.Clear();
    m_variables.Clear();
    m_progress = {};
    SetRootDirectory(nullptr);
}

bool CSkinParser::ReadFile(const char* path) {
    // A copy is needed, as the next call overwrites `m_currentFile`.
    const CCharString includingFile = m_currentFile;
    SetCurrentFile(path);
    bool read = false;
    if (!IsExistingFile(path))
        m_report.Error(CCharString(path) + ": file does not exist");
    else if (const Platform::SFileContent document = Platform::ReadFileContent(path); !document)
        m_report.Error(CCharString(path) + ": file " + Platform::DescribeFileReadFailure(document.failure));
    else
        CatchFailures([&] { read = ReadDocument(document.bytes); });
    // This is reached after a failed read too, since exceptions from the document are caught
    // above. It also puts back `_FILE_` and `_DIR_` for the rest of the including file.
    SetCurrentFile(includingFile);
    return read;
}

bool CSkinParser::ReadDocument(std::string_view document) {
    CXmlReader reader({
        .startElement =
            [this](const char* name, Containers::INamedAttributes& attributes) {
                m_currentElementName = name;
                StartElement(name, attributes);
            },
        .endElement = std::bind_front(&CSkinParser::EndElement, this),
        .problem = std::bind_front(&CSkinParser::ReportXmlProblem, this),
    });
    // The reader lives on this stack frame, so the pointer must be put back before returning.
    // Meanwhile line numbers come from the innermost document.
    const CXmlReader* includingReader = std::exchange(m_reader, &reader);
    const bool finished = CatchFailures([&] {
        if (!reader.Read(document)) {
            m_succeeded = m_report.Error(kStartFailure);
            m_report.Error(CXmlReader::GetStartFailure().c_str());
        }
    });
    m_reader = includingReader;
    // `m_succeeded` covers the whole parse so far, so an included document also answers false when
    // an error came before it.
    return finished && m_succeeded;
}

// Turns exceptions into a logged error and false. It leaves `m_succeeded` alone, so callers have
// to pass the answer on.
bool CSkinParser::CatchFailures(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        return m_report.Error("Out of memory");
    } catch (...) {
        return m_report.Error("Internal error");
    }
}

void CSkinParser::SetCurrentFile(const char* path) {
    const CFilePath file = Normalized(path);
    m_currentFile = file;
    SetVariable("_FILE_", file);
    SetVariable("_DIR_", file.GetDirectory());
}

void CSkinParser::ReportXmlProblem(CXmlReader::Severity severity, int line, const char* message) {
    using enum CXmlReader::Severity;
    // A warning is logged without failing the parse; both kinds of error clear `m_succeeded`, and
    // only the prefix tells them apart.
    if (severity == Warning)
        m_report.Warning(DescribeAt("", line, message));
    else
        m_succeeded = m_report.Error(DescribeAt(severity == Fatal ? "Fatal error line " : "line ", line, message));
}

CCharString CSkinParser::DescribeAt(const char* prefix, int line, const char* message) const {
    CFilePath file = m_currentFile;
    // Without a root directory, as for a text in memory, there is nothing to be relative to and
    // the path is shown as it is.
    if (*GetRootDirectory())
        file.MakeRelative(GetRootDirectory());
    return CCharString(prefix) + Core::IntToString(line) + ": " + message + " (" + file + ")";
}

bool CSkinParser::ReportErrorHere(const char* message) const {
    return m_report.Error(DescribeAt("line ", GetCurrentLine(), message));
}

} // namespace Quarx::AppEngine
