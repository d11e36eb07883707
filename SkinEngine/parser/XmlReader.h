#pragma once

#include "SkinEngine/parser/ParserElementHandler.h"
#include "SkinEngine/parser/XmlLibrary.h"

#include <functional>
#include <memory>
#include <string>

namespace Quarx::AppEngine {

/// Reads one XML document as a stream of elements; the text between them is ignored. It opens no other file or address,
/// whatever the document type says, and limits the expansion of entities. A document that the program brings a
/// recording of (`CXmlRecording`) is replayed from it; any other is read with the XML library, which the reader loads
/// the first time that it needs it.
class CXmlReader {
public:
    using Severity = XmlLibrary::ESeverity;

    struct CCallbacks {
        std::function<void(const char* name, Containers::INamedAttributes& attributes)> startElement;
        std::function<void(const char* name)> endElement;
        /// After a fatal problem the reader stops, without ending the elements that are open.
        std::function<void(Severity severity, int line, const char* message)> problem;
    };

    /// [any] Loads and starts the XML library once for the process; false when that failed.
    static bool Initialize();

    /// [any] Why the library could not be loaded or started, in words for a log; empty while it could.
    static const std::string& GetStartFailure();

    /// The events of reading the document with the library, as a recording that `CXmlRecording` replays. Throws
    /// `std::runtime_error` when the library cannot start.
    static std::string Record(std::string_view document);

    explicit CXmlReader(CCallbacks callbacks);
    ~CXmlReader();

    /// False, having read nothing, when the document needs the library and it cannot start. Passes on what the library
    /// or a callback throws; lack of memory is `std::bad_alloc`.
    bool Read(std::string_view document);

    /// Where the reader stands during a callback.
    int GetLine() const;
    int GetColumn() const;

private:
    class CReading;

    std::unique_ptr<CReading> m_reading;
};

} // namespace Quarx::AppEngine
