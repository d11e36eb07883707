/*
 * Checks that replaying the recorded events of a document gives the callbacks the same as reading
 * it with the XML library. Transcript turns one reading into text, positions included, so that two
 * readings compare as strings. Register puts a recording in place for one exact document. A
 * document therefore has to be read before it is registered, since later readings of it are
 * replays.
 */
#include "SkinEngine/parser/XmlReader.h"
#include "SkinEngine/parser/XmlRecording.h"

#include <gmock/gmock.h>

#include <deque>
#include <map>

namespace Quarx::AppEngine {
namespace {

/// What the callbacks of a reader see of a document, with where the reader stood at each, a line each.
std::string Transcript(std::string_view document) {
    std::string text;
    // The callbacks ask the reader for its position but are passed to its constructor, so they go
    // through this pointer, which is set before Read runs.
    const CXmlReader* reading = nullptr;
    const auto at = [&] {
        return "@" + std::to_string(reading->GetLine()) + ":" + std::to_string(reading->GetColumn());
    };
    CXmlReader reader({
        .startElement =
            [&](const char* name, Containers::INamedAttributes& attributes) {
                // Sorted, so that the transcript does not depend on the order in which ForEach
                // visits the attributes.
                std::map<std::string, std::string> sorted;
                attributes.ForEach([&](const char* key, const char* value) { sorted[key] = value; });
                text += "<" + std::string(name) + at();
                for (const auto& [key, value] : sorted)
                    text += " " + key + "=" + value;
                text += "\n";
            },
        .endElement = [&](const char* name) { text += "/" + std::string(name) + at() + "\n"; },
        .problem =
            [&](CXmlReader::Severity severity, int line, const char* message) {
                text += "!" + std::to_string(static_cast<int>(severity)) + " " + std::to_string(line) + at() + " " +
                        message + "\n";
            },
    });
    reading = &reader;
    EXPECT_TRUE(reader.Read(document));
    return text;
}

/// Makes the reader replay these events for the document from now on, for the rest of the process.
void Register(std::string document, std::string events) {
    // The views taken below have to outlive this call. A deque leaves its elements in place when
    // it grows at the end, whereas a vector would move short strings together with their bytes.
    static std::deque<std::string> kept;
    const std::string_view documentBytes = kept.emplace_back(std::move(document));
    const std::string_view eventBytes = kept.emplace_back(std::move(events));
    const CXmlRecording::SDocument recorded[] = {{documentBytes, eventBytes}};
    const CXmlRecording::CRegistration registration(recorded);
}

std::string Billion(const char* use) {
    std::string entities = "<!ENTITY e0 'x'>";
    // Each entity names the one before it twice: e1 stands for 2 characters, e3 for 8 and e40 for
    // 2^40, about a million million, if it were expanded.
    for (int level = 1; level <= 40; ++level)
        entities += "<!ENTITY e" + std::to_string(level) + " '&e" + std::to_string(level - 1) + ";&e" +
                    std::to_string(level - 1) + ";'>";
    return "<!DOCTYPE A [" + entities + "]>" + use;
}

TEST(XmlRecording, ReplaysWhatTheLibraryReadsOfEveryKindOfDocument) {
    const std::string documents[] = {
        "<?xml version='1.0'?>\n<!-- a note -->\n<SKIN a='1' b=\"&lt;&amp;\">\r\n  <A t='\xC3\xA9\xE6\x97\xA5'/>"
        "<?pi data?><![CDATA[<B>]]>text\n\t<B x='&#x10348;'><C/></B></SKIN>",
        "<?xml version='1.0' encoding='ISO-8859-1'?>\n<SKIN t='\xFF'/>",
        "<!DOCTYPE SKIN [<!ENTITY e 'ok'><!ATTLIST A d CDATA 'given'>]><SKIN><A v='&e;'/></SKIN>",
        "<SKIN>\n<A>\n<B></A></SKIN>",
        "<SKIN>\n\n<A t='\xC3\xA9\x80'/></SKIN>",
        "",
        "<SKIN/><SKIN/>",
        Billion("<A a='&e40;'/>"),
        Billion("<A>&e40;</A>"),
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document.substr(0, 80));
        const std::string read = Transcript(document);
        EXPECT_FALSE(CXmlRecording::Find(document));
        Register(document, CXmlReader::Record(document));
        ASSERT_TRUE(CXmlRecording::Find(document));
        EXPECT_EQ(Transcript(document), read);
    }
    // A registered recording is what the reader gives of its document, and no other document has it.
    const std::string elsewhere = "<OTHER/>";
    // The events of another document are registered on purpose: seeing OTHER for `<THIS/>` proves
    // that the replay was used and not the library.
    Register("<THIS/>", CXmlReader::Record(elsewhere));
    EXPECT_EQ(Transcript("<THIS/>"), Transcript(elsewhere));
    // One trailing space makes it another document, which the library reads. Column 8 lies just
    // past the seven characters of the tag.
    EXPECT_EQ(Transcript("<THIS/> "), "<THIS@1:8\n/THIS@1:8\n");
}

TEST(XmlRecording, OnlyAWholeRecordingIsReplayed) {
    CXmlRecording recording;
    // The sizes at which the recording may be cut: 0 and the end of each event. Any other size
    // ends inside an event.
    std::vector<std::size_t> ends{0};
    const XmlLibrary::SAttribute attributes[] = {{"a", "1"}, {"b", ""}};
    recording.StartElement({1, 2}, "A", attributes);
    ends.push_back(recording.GetEvents().size());
    recording.Problem({3, 4}, XmlLibrary::ESeverity::Warning, 3, "note");
    ends.push_back(recording.GetEvents().size());
    recording.EndElement({5, 6}, "A");
    ends.push_back(recording.GetEvents().size());
    const std::string& events = recording.GetEvents();
    for (std::size_t size = 0; size <= events.size(); ++size) {
        const bool atAnEnd = std::ranges::find(ends, size) != ends.end();
        EXPECT_EQ(CXmlRecording::IsWhole(std::string_view(events).substr(0, size)), atAnEnd) << size;
    }
    std::string foreign = events;
    // This is the first byte of the second event, so the events around it stay intact.
    foreign[ends[1]] = 'X';
    EXPECT_FALSE(CXmlRecording::IsWhole(foreign));

    // A recording that is not whole is left out, and the library reads its document.
    const std::string document = "<CUT/>";
    Register(document, events.substr(0, events.size() - 1));
    EXPECT_FALSE(CXmlRecording::Find(document));
    EXPECT_EQ(Transcript(document), "<CUT@1:7\n/CUT@1:7\n");
}

} // namespace
} // namespace Quarx::AppEngine
