#pragma once

#include "SkinEngine/parser/XmlLibrary.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quarx::AppEngine {

/// The events of reading one document, kept as bytes: a program brings those of the documents that it was built with,
/// and the reader replays them in place of the XML library for a document of exactly those bytes, so that a run that
/// reads only such documents loads no library. Texts end with a null in the recording, so a replay passes them in
/// place.
class CXmlRecording final : public XmlLibrary::IEvents {
public:
    struct SDocument {
        std::string_view document;
        std::string_view events;
    };

    /// Keeps recordings for `Find`: for a static object of a program, whose documents and events outlive it. A
    /// recording that is not whole is left out, so that its document is read with the library.
    class CRegistration {
    public:
        explicit CRegistration(std::span<const SDocument> documents);
    };

    /// [any] The events recorded of a document of exactly these bytes; none when there is no such recording.
    static std::optional<std::string_view> Find(std::string_view document);

    /// Gives the events of a whole recording to `events` in order. Passes on what they throw.
    static void Replay(std::string_view recording, XmlLibrary::IEvents& events);

    /// Whether the bytes are a whole recording.
    static bool IsWhole(std::string_view recording);

    /// Appends each event.
    void StartElement(XmlLibrary::SPosition position, const char* name,
                      std::span<const XmlLibrary::SAttribute> attributes) override;
    void EndElement(XmlLibrary::SPosition position, const char* name) override;
    void Problem(XmlLibrary::SPosition position, XmlLibrary::ESeverity severity, int line,
                 const char* message) override;

    const std::string& GetEvents() const { return m_events; }

private:
    void AppendNumber(int number);
    void AppendText(std::string_view text);
    void AppendPosition(XmlLibrary::SPosition position);

    std::string m_events;
};

} // namespace Quarx::AppEngine
