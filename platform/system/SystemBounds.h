#pragma once

#include <cstddef>
#include <cstdint>

/// What the system layer reads of files, libraries and desktop entries that anyone may have put on the disk, and how
/// much of a refused text it quotes. A file past a bound is refused unread, with a message built from the constant; a
/// search past one ends as if it had found nothing.
namespace Quarx::Platform {
inline namespace SystemBounds {
inline constexpr std::size_t kMaxFileContentSize = std::size_t{64} << 20; ///< a file read whole
inline constexpr std::size_t kMaxDesktopEntries = 10000; ///< entries looked at in one application folder
inline constexpr std::size_t kMaxDesktopEntrySize = std::size_t{64} << 10; ///< bytes of one desktop entry read
inline constexpr int kMaxListedValues = 32;                    ///< values that a control's description lists
inline constexpr int kMaxQuotedCharacters = 32;                ///< characters that a sentence quotes of a text
inline constexpr std::uint64_t kMaxProgramHeaders = 4096;      ///< program headers of one shared object read
inline constexpr std::uint64_t kMaxDynamicEntries = 65536;     ///< dynamic entries of one shared object read
inline constexpr std::uint64_t kMaxStringTableSize = 16 << 20; ///< bytes of one shared object's table of names
inline constexpr int kMaxConfigurationDepth = 8; ///< loader configuration files included one inside another
inline constexpr int kMaxLibrariesRead = 512;    ///< shared objects that one search for a needed library reads
inline constexpr int kMaxSearchSteps = 16384;    ///< steps of one such search: a tenth of a second
} // namespace SystemBounds
} // namespace Quarx::Platform
