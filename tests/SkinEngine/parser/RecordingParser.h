/*
 * Turns a parse into one string that a test can compare. The registered handlers append to the
 * stream as elements open and close, while errors and warnings gather in the log; a test parses,
 * then takes both, which empties them for the next parse.
 */
#pragma once

#include "SkinEngine/parser/SkinParser.h"
#include "foundation/system/MemMessageLog.h"

#include <map>

namespace Quarx::AppEngine {

/// A parser whose handlers write the elements SKIN, A, B and C as `A(x=1,y=2)[children]`, and SCRIPT as its expanded
/// text.
struct CRecordingParser {
    CRecordingParser() {
        for (const char* name : {"SKIN", "A", "B", "C"}) {
            // Capturing the pointer is enough, as it points to a string literal that outlives the
            // loop.
            parser.RegisterStartElementHandler(
                name, [this, name](const auto& attributes) { return Write(name + Describe(attributes) + "["); });
            parser.RegisterEndElementHandler(name, [this] { return Write("]"); });
        }
        parser.RegisterStartElementHandler(
            "SCRIPT", [this](const auto&) { return Write(parser.ExpandText("{$p$ $q$ $index$ $v$}").GetString()); });
    }

    static std::string Describe(const Containers::IConstNamedAttributes& attributes) {
        // The map sorts by name, so the text does not depend on the order in which attributes are
        // visited.
        std::map<std::string, std::string> sorted;
        attributes.ForEach([&sorted](const char* name, const char* value) { sorted[name] = value; });
        std::string text;
        for (const auto& [name, value] : sorted)
            text += (text.empty() ? "(" : ",") + name + "=" + value;
        return text.empty() ? text : text + ")";
    }

    bool Write(const std::string& text) {
        stream += text;
        return true;
    }

    std::string TakeStream() { return std::exchange(stream, {}); }

    /// The errors as "E:text" and the warnings as "W:text", a line each.
    std::string TakeProblems() {
        std::string text;
        for (const auto& message : log.GetMessages()) {
            if (message.kind != Core::IMessageLog::kInfo)
                text += std::string(text.empty() ? "" : "\n") +
                        (message.kind == Core::IMessageLog::kError ? "E:" : "W:") + message.text.GetString();
        }
        // Also discards the info messages, which the text leaves out, so look for those before
        // this call.
        log.Clear();
        return text;
    }

    // Declared before the parser, which takes its address and must not outlive it.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser{&log};
    std::string stream;
};

} // namespace Quarx::AppEngine
