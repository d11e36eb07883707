#pragma once

#include <cstdint>
#include <span>

namespace Quarx::Fuzzing {

/// A formula, parsed, built as a curve and a surface and evaluated.
void FuzzFormula(std::span<const uint8_t> input);

/// The data of a plug-in chunk, read as named and typed values.
void FuzzChunkData(std::span<const uint8_t> input);

/// The analyser's state chunk as a host hands it over, loaded into an instance.
void FuzzStateChunk(std::span<const uint8_t> input);

/// A preset file, loaded into an instance of the analyser.
void FuzzPreset(std::span<const uint8_t> input);

/// A skin's text, through the preprocessor, definitions and templates.
void FuzzSkin(std::span<const uint8_t> input);

/// An image file: the first byte chooses the PNG reader or the system's decoder.
void FuzzImage(std::span<const uint8_t> input);

/// An audio file as the host program reads it; the first byte chooses a regular file or a pipe.
void FuzzAudioFile(std::span<const uint8_t> input);
/// A script's text, measured and, when within the bounds, compiled.
void FuzzScriptSource(std::span<const uint8_t> input);

/// A described view of the plug-in library's editors, or a list of dialog items; the first byte chooses.
void FuzzViewDescription(std::span<const uint8_t> input);

/// A shared object's file, read for the libraries that it needs, which are then looked for as the loader would.
void FuzzElfNeeds(std::span<const uint8_t> input);

} // namespace Quarx::Fuzzing
