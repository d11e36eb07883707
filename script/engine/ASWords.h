#pragma once

#include <algorithm>
#include <string_view>

namespace Quarx::AngelScriptEngine {

/// [any] Calls `visit` with each word of the text: each run of letters, digits and underscores, wherever it stands,
/// in comments and literals too.
template <class Visit>
void ForEachWord(std::string_view text, Visit&& visit) {
    constexpr std::string_view kWordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    for (std::size_t start = text.find_first_of(kWordCharacters); start != std::string_view::npos;) {
        const std::size_t end = std::min(text.find_first_not_of(kWordCharacters, start), text.size());
        visit(text.substr(start, end - start));
        start = text.find_first_of(kWordCharacters, end);
    }
}

} // namespace Quarx::AngelScriptEngine
