#pragma once

#include "host-app/editor/ToolkitEditors.h"
#include "host-app/session/AudioClip.h"
#include "host-app/session/Session.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>

namespace Quarx::Testing {

/// How much more memory a program holds under a sanitizer, with its shadow and the freed blocks that it keeps back.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr long kSanitizedMemoryFactor = 2;
#else
inline constexpr long kSanitizedMemoryFactor = 1;
#endif

/// Makes the header of a FLAC file give its length as `frames`, whatever it holds.
inline void SetFlacLength(const std::string& path, uint64_t frames) {
    // The length is the last 36 bits of the eight bytes from 18 on, in the stream information after the marker.
    std::string bytes = ReadFile(path);
    uint64_t word = 0;
    for (int byte = 18; byte < 26; ++byte)
        word = word << 8 | static_cast<uint8_t>(bytes[byte]);
    word = (word >> 36 << 36) | frames;
    for (int byte = 25; byte >= 18; --byte, word >>= 8)
        bytes[byte] = static_cast<char>(word & 0xFF);
    WriteFile(path, bytes);
}

/// Runs the host program's session in a folder of its own.
struct SSessionTest : testing::Test {
    explicit SSessionTest(const char* bundle) : bundlePath(BuildPath(bundle)) {}

    int Play(const std::vector<std::string>& arguments) {
        output.str("");
        errors.str("");
        return HostApp::RunSession(bundlePath, arguments, &HostApp::CToolkitEditors::Get, output, errors);
    }

    /// What the last run said on standard error of what went wrong, one "orbalyn-host: " line each, without its report
    /// of what it did.
    std::string Complaints() const {
        std::istringstream lines(errors.str());
        std::string complaints;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("orbalyn-host: "))
                complaints += line + '\n';
        }
        return complaints;
    }

    /// Writes a file whose channels differ, and answers its path.
    std::string WriteTones(const std::string& name, int frames, int32_t sampleRate = 48000, int channels = 2,
                           HostApp::ESampleFormat format = HostApp::ESampleFormat::kFloat) const {
        HostApp::SAudioClip clip = {name, sampleRate, {}, format};
        clip.channels.resize(channels);
        for (int channel = 0; channel < channels; ++channel) {
            for (int frame = 0; frame < frames; ++frame)
                clip.channels[channel].push_back(0.25f * std::sin(frame * 0.1f * (channel + 1)) / (channel + 1));
        }
        HostApp::WriteAudioClip(clip, folder.Path(name));
        return folder.Path(name);
    }

    const std::string bundlePath;
    const CTemporaryFolder folder;
    std::ostringstream output;
    std::ostringstream errors;
};

} // namespace Quarx::Testing
