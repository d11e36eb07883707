/*
 * Replaces delimited names in a single text or in all values of an attribute table. Both public
 * functions build the new text aside with Replace and write to the caller's object only after
 * everything has fitted the limit. Inserted values are not searched again, so a replacement cannot
 * set off another.
 */
#include "SkinEngine/parser/DelimitedNames.h"

#include <string>
#include <vector>

namespace Quarx::Containers {

namespace {

/// Builds the replaced text in `result`, and stops as soon as it grows beyond `maxLength`.
EReplacement Replace(const IConstNamedAttributes& source, std::string_view original, char delimiter,
                     std::size_t maxLength, std::string& result) {
    // The end of the part of the original that is already dealt with; text before it is never
    // copied again.
    std::size_t copied = 0;
    for (std::size_t open = original.find(delimiter); open != original.npos;) {
        const std::size_t close = original.find(delimiter, open + 1);
        if (close == original.npos)
            break;
        const std::string name(original.substr(open + 1, close - open - 1));
        if (const char* value = source.GetValue(name.c_str())) {
            // With a=1 and b=2, `$a$b$` first gives "1" and sets copied to 3, while the next name
            // opens at 2. Without this check, 2 - 3 would wrap around and copy the rest of the
            // text.
            if (open > copied)
                result += original.substr(copied, open - copied);
            result += value;
            copied = close + 1;
            if (result.size() > maxLength)
                return EReplacement::kTooLong;
        }
        // After an unknown name copied stays put, so that name and its delimiters are later copied
        // as they were.
        open = close;
    }
    // Any replacement moves copied to at least 2, so zero means that none took place.
    if (copied == 0)
        return EReplacement::kUnchanged;
    result += original.substr(copied);
    return result.size() > maxLength ? EReplacement::kTooLong : EReplacement::kReplaced;
}

} // namespace

EReplacement ReplaceDelimitedNames(const IConstNamedAttributes& source, Core::CCharString& text, char delimiter,
                                   std::size_t maxLength) {
    std::string result;
    const EReplacement replacement = Replace(source, text.View(), delimiter, maxLength, result);
    if (replacement == EReplacement::kReplaced)
        text = Core::CCharString(std::string_view(result));
    return replacement;
}

EReplacement ReplaceDelimitedNamesInAttributes(const IConstNamedAttributes& source, INamedAttributes& target,
                                               char delimiter, std::size_t maxLength) {
    // Changes are gathered first, so the target is not modified while it is being walked and stays
    // whole if a later value does not fit.
    std::vector<std::pair<Core::CCharString, std::string>> changes;
    std::size_t length = 0;
    bool tooLong = false;
    target.ForEach([&](const char* name, const char* value) {
        // What is left for this value. The min keeps the subtraction from wrapping: with a limit
        // of 10 and 12 already used, the budget is 0.
        const std::size_t budget = maxLength - std::min(length, maxLength);
        std::string replaced;
        const EReplacement replacement = tooLong || !std::strchr(value, delimiter)
                                             ? EReplacement::kUnchanged
                                             : Replace(source, value, delimiter, budget, replaced);
        tooLong = tooLong || replacement == EReplacement::kTooLong;
        // Values that stay as they are use up the budget too, but only a replacement can be
        // refused for length.
        length += replacement == EReplacement::kReplaced ? replaced.size() : std::strlen(value);
        if (replacement == EReplacement::kReplaced)
            changes.emplace_back(name, std::move(replaced));
    });
    if (tooLong)
        return EReplacement::kTooLong;
    for (const auto& [name, value] : changes)
        target.SetValue(name, value.c_str());
    return changes.empty() ? EReplacement::kUnchanged : EReplacement::kReplaced;
}

} // namespace Quarx::Containers
