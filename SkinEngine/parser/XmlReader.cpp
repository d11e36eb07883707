#include "SkinEngine/parser/XmlReader.h"

#include "SkinEngine/parser/XmlRecording.h"
#include "foundation/system/Modules.h"
#include "foundation/text/Utf8.h"
#include "platform/system/Bundle.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace Quarx::AppEngine {

using namespace XmlLibrary;

namespace {

/// The library's module, loaded and started once for the process: its reading, or why there is none.
struct SLoadedLibrary {
    ReadProc read = nullptr;
    std::string failure;
};

/// The module lies beside the platform layer's libraries, which are found wherever the parser is, and is named by its
/// path: a sanitizer's runtime, which stands in for the loader's functions, is no object of ours to search from.
const SLoadedLibrary& LoadedLibrary() {
    static const SLoadedLibrary library = [] {
        const std::string path = Platform::GetSharedLibraryFolder() + "/" + kModule;
        void* module = System::OpenLibrary(path.c_str());
        if (!module)
            return SLoadedLibrary{nullptr, "the XML library's module cannot be loaded: " +
                                               std::string(System::GetLibraryError().View())};
        const auto start = reinterpret_cast<StartProc>(System::GetLibrarySymbol(module, kStartExport));
        const auto read = reinterpret_cast<ReadProc>(System::GetLibrarySymbol(module, kReadExport));
        if (!start || !read)
            return SLoadedLibrary{nullptr, "the XML library's module " + path + " lacks its functions"};
        if (!start())
            return SLoadedLibrary{nullptr, "the XML library in " + path + " cannot start"};
        return SLoadedLibrary{read, {}};
    }();
    return library;
}

/// Whether the document's bytes are to be UTF-8: it begins with no mark of a wider encoding, and its declaration names
/// none or UTF-8.
bool IsUtf8Document(std::string_view document) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    constexpr std::string_view kDeclaration = "<?xml";
    if (document.starts_with(kUtf8Mark))
        document.remove_prefix(kUtf8Mark.size());
    else if (document.size() >= 2 && (document[0] == '\0' || document[1] == '\0' || document.starts_with("\xFE\xFF") ||
                                      document.starts_with("\xFF\xFE")))
        return false;
    if (!document.starts_with(kDeclaration))
        return true;
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return true;
    const size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos)
        return true;
    const size_t close = declaration.find(declaration[open], open + 1);
    std::string name(declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "utf-8" || name == "utf8";
}

/// The line and the column, both from 1 and the column in characters, where the byte at `offset` of a UTF-8 text
/// stands. Lines end as XML ends them: at a line feed, a carriage return, or both.
std::pair<int, int> Locate(std::string_view text, size_t offset) {
    int line = 1;
    int column = 1;
    for (size_t index = 0; index < offset; ++index) {
        const char byte = text[index];
        if (byte == '\n' || (byte == '\r' && (index + 1 == text.size() || text[index + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (byte != '\r' && (static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

/// Reads the document with the library, which has started.
void ReadWithLibrary(ReadProc read, std::string_view document, IEvents& events) {
    // The library reads ahead of where it stands, so it would place a faulty byte at the line that it had reached.
    if (const auto fault = IsUtf8Document(document) ? CoreUtilities::FindUtf8Fault(document) : std::nullopt) {
        const auto [line, column] = Locate(document, fault->offset);
        const Core::CCharString message =
            Core::CCharString("at column ") + Core::IntToString(column) + ", " + fault->description;
        return events.Problem({}, ESeverity::Fatal, line, message);
    }
    read(document, events);
}

} // namespace

/// Hands what is read of a document to the callbacks, and keeps where the reader stands.
class CXmlReader::CReading final : public IEvents {
public:
    explicit CReading(CCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}

    SPosition GetPosition() const { return m_position; }

    void StartElement(SPosition position, const char* name, std::span<const SAttribute> attributes) override {
        m_position = position;
        Containers::CNamedAttributes named;
        for (const SAttribute& attribute : attributes)
            named.SetValue(std::string(attribute.name).c_str(), std::string(attribute.value).c_str());
        m_callbacks.startElement(name, named);
    }

    void EndElement(SPosition position, const char* name) override {
        m_position = position;
        m_callbacks.endElement(name);
    }

    void Problem(SPosition position, ESeverity severity, int line, const char* message) override {
        m_position = position;
        m_callbacks.problem(severity, line, message);
    }

private:
    CCallbacks m_callbacks;
    SPosition m_position;
};

bool CXmlReader::Initialize() {
    return LoadedLibrary().read != nullptr;
}

const std::string& CXmlReader::GetStartFailure() {
    return LoadedLibrary().failure;
}

std::string CXmlReader::Record(std::string_view document) {
    const ReadProc read = LoadedLibrary().read;
    if (!read)
        throw std::runtime_error(GetStartFailure());
    CXmlRecording recording;
    ReadWithLibrary(read, document, recording);
    return recording.GetEvents();
}

CXmlReader::CXmlReader(CCallbacks callbacks) : m_reading(std::make_unique<CReading>(std::move(callbacks))) {
}

CXmlReader::~CXmlReader() = default;

bool CXmlReader::Read(std::string_view document) {
    if (const auto recording = CXmlRecording::Find(document)) {
        CXmlRecording::Replay(*recording, *m_reading);
        return true;
    }
    const ReadProc read = LoadedLibrary().read;
    if (!read)
        return false;
    ReadWithLibrary(read, document, *m_reading);
    return true;
}

int CXmlReader::GetLine() const {
    return m_reading->GetPosition().line;
}

int CXmlReader::GetColumn() const {
    return m_reading->GetPosition().column;
}

} // namespace Quarx::AppEngine
