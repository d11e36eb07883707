#pragma once

#include "SkinEngine/parser/ParserElementHandler.h"

#include <functional>

namespace Quarx::AppEngine {

/// Reads one XML document as a stream of elements; the text between them is ignored. It opens no other file or address,
/// whatever the document type says, and limits the expansion of entities.
class CXmlReader {
public:
    enum class Severity { Warning, Error, Fatal };

    struct CCallbacks {
        std::function<void(const char* name, Containers::INamedAttributes& attributes)> startElement;
        std::function<void(const char* name)> endElement;
        /// After a fatal problem the reader stops, without ending the elements that are open.
        std::function<void(Severity severity, int line, const char* message)> problem;
    };

    /// [any] Starts the XML library once for the process; false when that failed.
    static bool Initialize();

    explicit CXmlReader(CCallbacks callbacks);
    ~CXmlReader();

    /// Needs `Initialize`. Passes on what the library or a callback throws; lack of memory is `std::bad_alloc`.
    void Read(std::string_view document);

    /// Where the reader stands during a callback.
    int GetLine() const;
    int GetColumn() const;

private:
    class CHandler;

    std::unique_ptr<CHandler> m_handler;
};

} // namespace Quarx::AppEngine
