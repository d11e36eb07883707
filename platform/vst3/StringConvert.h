#pragma once

#include "platform/vst3/Base.h"

#include <string>

// The texts of the interfaces are UTF-16; ours are UTF-8.
namespace Steinberg::Vst {

/// Reads up to the terminator or `capacity` characters. A broken surrogate becomes U+FFFD.
std::string ToUTF8(const char16* text, int capacity = 128);
std::u16string ToUTF16(const char* text);
/// Cuts the text to fit, terminator included; answers whether it fitted whole.
bool CopyToUTF16(const char* text, char16* destination, int capacity = 128);

} // namespace Steinberg::Vst
