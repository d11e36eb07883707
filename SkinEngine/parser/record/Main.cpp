// Writes a C++ source that brings recordings of reading the named XML documents, for a program whose documents they
// are: `skin_xml_record OUTPUT.cpp DOCUMENT...`. The program replays them in place of the XML library wherever it
// reads a document of the same bytes (SkinEngine/parser/XmlRecording.h).

#include "SkinEngine/parser/XmlReader.h"
#include "platform/system/FileContent.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

/// The bytes as a literal of narrow characters, each byte as itself where that reads the same, else by its octal
/// code, which takes at most three digits so no character after it joins it; in lines of a hundred characters or so.
std::string Literal(std::string_view bytes) {
    std::string literal = "\"";
    std::size_t lineStart = 0;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            literal += '\\';
            literal += byte;
        } else if (code >= 0x20 && code < 0x7F) {
            literal += byte;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%03o", code);
            literal += escaped;
        }
        if (literal.size() - lineStart >= 100) {
            literal += "\"\n    \"";
            lineStart = literal.size() - 5;
        }
    }
    return literal + "\"";
}

} // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount < 2) {
        std::fputs("usage: skin_xml_record OUTPUT.cpp DOCUMENT...\n", stderr);
        return 2;
    }
    try {
        std::string source = "// Made by skin_xml_record from the documents named below, when the program is built.\n\n"
                             "#include \"SkinEngine/parser/XmlRecording.h\"\n\nnamespace {\n\n";
        std::string table;
        for (int index = 2; index < argumentCount; ++index) {
            const char* path = arguments[index];
            const Quarx::Platform::SFileContent document = Quarx::Platform::ReadFileContent(path);
            if (!document) {
                std::fprintf(stderr, "skin_xml_record: %s: %s\n", path,
                             Quarx::Platform::DescribeFileReadFailure(document.failure));
                return 1;
            }
            const std::string number = std::to_string(index - 2);
            source += "// " + std::filesystem::path(path).filename().string() + "\n";
            source += "constexpr char kDocument" + number + "[] =\n    " + Literal(document.bytes) + ";\n";
            source += "constexpr char kEvents" + number + "[] =\n    " +
                      Literal(Quarx::AppEngine::CXmlReader::Record(document.bytes)) + ";\n\n";
            table += "    {{kDocument" + number + ", sizeof kDocument" + number + " - 1}, {kEvents" + number +
                     ", sizeof kEvents" + number + " - 1}},\n";
        }
        source += "constexpr Quarx::AppEngine::CXmlRecording::SDocument kDocuments[] = {\n" + table + "};\n\n";
        source += "const Quarx::AppEngine::CXmlRecording::CRegistration registration(kDocuments);\n\n"
                  "} // namespace\n";
        std::ofstream output(arguments[1], std::ios::binary | std::ios::trunc);
        output << source;
        output.close();
        if (!output) {
            std::fprintf(stderr, "skin_xml_record: %s: cannot be written\n", arguments[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "skin_xml_record: %s\n", failure.what());
        return 1;
    }
}
