#pragma once

#include <span>
#include <string_view>

namespace Quarx::AppEngine::XmlLibrary {

// The XML library, with the many libraries under it, lies in a module of its own, which the reader loads the first time
// that a document needs it (XmlReader.cpp): a run whose documents were all read when the program was built maps none
// of it. The module and the reader share only this header.

enum class ESeverity { Warning, Error, Fatal };

/// Where the library stands in the document: lines and columns from 1, or 0 where it stands nowhere.
struct SPosition {
    int line = 0;
    int column = 0;

    bool operator==(const SPosition&) const = default;
};

/// An attribute as the document gives it, in UTF-8.
struct SAttribute {
    std::string_view name;
    std::string_view value;
};

/// What the library reads of a document, in order: the texts in UTF-8, each with the place where the library stood,
/// valid during the call.
class IEvents {
public:
    virtual void StartElement(SPosition position, const char* name, std::span<const SAttribute> attributes) = 0;
    virtual void EndElement(SPosition position, const char* name) = 0;
    /// After a fatal problem the library stops, without ending the elements that are open.
    virtual void Problem(SPosition position, ESeverity severity, int line, const char* message) = 0;

protected:
    ~IEvents() = default;
};

/// [any] The module's start of the library, once for the process; false when it failed.
using StartProc = bool (*)();
/// [any] Reads the document with the library, which must have started, confined as XmlReader.h says. Passes on what
/// the events throw; lack of memory is `std::bad_alloc`.
using ReadProc = void (*)(std::string_view document, IEvents& events);

inline constexpr const char* kModule = "libquarx_skin_xml.so";
inline constexpr const char* kStartExport = "QuarxStartXmlLibrary";
inline constexpr const char* kReadExport = "QuarxReadXmlDocument";

} // namespace Quarx::AppEngine::XmlLibrary
