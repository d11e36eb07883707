/*
 * Turns the events of reading a document into bytes and back. The overridden event methods append
 * to `m_events`, and `Walk` decodes the same layout through a `CCursor`, either to pass the events
 * on or, without a receiver, just to check them. Registration makes that check before a recording
 * joins the process-wide list that `Find` searches. The appending methods and `Walk` must change
 * together, or new recordings are no longer whole.
 */
#include "SkinEngine/parser/XmlRecording.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Quarx::AppEngine {

using namespace XmlLibrary;

namespace {

// Each event is its kind, the place where the library stood, and what the kind has: numbers are four bytes in the
// machine's order, texts their length, their bytes and a null.
enum EKind : char { kStart = 'S', kEnd = 'E', kProblem = 'P' };

// The list is made on the first call, so a registration in a static object of another source finds
// it ready, whatever the order in which statics are constructed.
std::vector<CXmlRecording::SDocument>& Recordings() {
    static std::vector<CXmlRecording::SDocument> recordings;
    return recordings;
}

/// Reads a recording, event after event, where it is whole.
class CCursor {
public:
    explicit CCursor(std::string_view recording) : m_rest(recording) {}

    bool AtEnd() const { return m_rest.empty(); }

    // The comma makes the result true for a null byte too; `Walk` refuses the kinds that it does
    // not know.
    bool Kind(char& kind) { return Take(1) && (kind = m_taken[0], true); }

    bool Number(int& number) {
        if (!Take(sizeof(std::int32_t)))
            return false;
        std::int32_t value = 0;
        // A number may stand at any offset after a text, so it is copied out instead of being read
        // through a pointer that might not be aligned.
        std::memcpy(&value, m_taken.data(), sizeof value);
        number = value;
        return true;
    }

    bool Count(int& count) { return Number(count) && count >= 0; }

    bool Text(std::string_view& text) {
        int length = 0;
        // The length is widened before 1 is added, so the largest `int` cannot overflow. For "ab"
        // the length is 2, three bytes are taken, and the last must be the null that lets callers
        // use `data()` as a C string.
        if (!Count(length) || !Take(static_cast<std::size_t>(length) + 1) || m_taken.back() != '\0')
            return false;
        text = m_taken.substr(0, m_taken.size() - 1);
        return true;
    }

    bool Position(SPosition& position) { return Number(position.line) && Number(position.column); }

private:
    // Checks the size first, as `remove_prefix` past the end is undefined. On failure both views
    // stay as they were.
    bool Take(std::size_t bytes) {
        if (bytes > m_rest.size())
            return false;
        m_taken = m_rest.substr(0, bytes);
        m_rest.remove_prefix(bytes);
        return true;
    }

    std::string_view m_rest;
    std::string_view m_taken;
};

/// Walks the recording, giving each event to `events` where there are any; false at the first event that is not whole,
/// before it is given.
bool Walk(std::string_view recording, IEvents* events) {
    CCursor cursor(recording);
    std::vector<SAttribute> attributes;
    while (!cursor.AtEnd()) {
        char kind = 0;
        SPosition position;
        std::string_view name;
        if (!cursor.Kind(kind) || !cursor.Position(position))
            return false;
        if (kind == kStart) {
            int count = 0;
            if (!cursor.Text(name) || !cursor.Count(count))
                return false;
            attributes.clear();
            for (int index = 0; index < count; ++index) {
                // The list grows as attributes are read and is not reserved from `count`, so a
                // huge count in damaged bytes fails at their end instead of asking for that much
                // memory.
                SAttribute& attribute = attributes.emplace_back();
                if (!cursor.Text(attribute.name) || !cursor.Text(attribute.value))
                    return false;
            }
            if (events)
                events->StartElement(position, name.data(), attributes);
        } else if (kind == kEnd) {
            if (!cursor.Text(name))
                return false;
            if (events)
                events->EndElement(position, name.data());
        } else if (kind == kProblem) {
            int severity = 0;
            int line = 0;
            // The range is checked before the cast below, so `events` is given no severity beyond
            // `Fatal`.
            if (!cursor.Number(severity) || severity < 0 || severity > static_cast<int>(ESeverity::Fatal) ||
                !cursor.Number(line) || !cursor.Text(name))
                return false;
            if (events)
                events->Problem(position, static_cast<ESeverity>(severity), line, name.data());
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

CXmlRecording::CRegistration::CRegistration(std::span<const SDocument> documents) {
    for (const SDocument& document : documents) {
        if (IsWhole(document.events))
            Recordings().push_back(document);
    }
}

// Compares whole documents in the order of registration, so of two recordings of the same bytes
// the first is used.
std::optional<std::string_view> CXmlRecording::Find(std::string_view document) {
    for (const SDocument& recorded : Recordings()) {
        if (recorded.document == document)
            return recorded.events;
    }
    return std::nullopt;
}

// The result of the walk is dropped: with a recording that is not whole, the events before the
// broken one would already have been given.
void CXmlRecording::Replay(std::string_view recording, IEvents& events) {
    Walk(recording, &events);
}

bool CXmlRecording::IsWhole(std::string_view recording) {
    return Walk(recording, nullptr);
}

// The order here is the one that `Walk` reads. Element "a" without attributes takes 19 bytes: 1
// for the kind, 8 for the position, 6 for the name with its length and null, and 4 for the count.
void CXmlRecording::StartElement(SPosition position, const char* name, std::span<const SAttribute> attributes) {
    m_events += kStart;
    AppendPosition(position);
    AppendText(name);
    AppendNumber(static_cast<int>(attributes.size()));
    for (const SAttribute& attribute : attributes) {
        AppendText(attribute.name);
        AppendText(attribute.value);
    }
}

void CXmlRecording::EndElement(SPosition position, const char* name) {
    m_events += kEnd;
    AppendPosition(position);
    AppendText(name);
}

void CXmlRecording::Problem(SPosition position, ESeverity severity, int line, const char* message) {
    m_events += kProblem;
    AppendPosition(position);
    AppendNumber(static_cast<int>(severity));
    AppendNumber(line);
    AppendText(message);
}

void CXmlRecording::AppendNumber(int number) {
    const auto value = static_cast<std::int32_t>(number);
    m_events.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void CXmlRecording::AppendText(std::string_view text) {
    AppendNumber(static_cast<int>(text.size()));
    m_events.append(text);
    m_events += '\0';
}

void CXmlRecording::AppendPosition(SPosition position) {
    AppendNumber(position.line);
    AppendNumber(position.column);
}

} // namespace Quarx::AppEngine
