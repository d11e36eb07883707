#include "SkinEngine/parser/DelimitedNames.h"

#include <string>
#include <vector>

namespace Quarx::Containers {

bool ReplaceDelimitedNames(const IConstNamedAttributes& source, Core::CCharString& text, char delimiter) {
    const std::string_view original = text.View();
    std::string result;
    std::size_t copied = 0;
    for (std::size_t open = original.find(delimiter); open != original.npos;) {
        const std::size_t close = original.find(delimiter, open + 1);
        if (close == original.npos)
            break;
        const std::string name(original.substr(open + 1, close - open - 1));
        if (const char* value = source.GetValue(name.c_str())) {
            if (open > copied)
                result += original.substr(copied, open - copied);
            result += value;
            copied = close + 1;
        }
        open = close;
    }
    if (copied == 0)
        return false;
    result += original.substr(copied);
    text = result.c_str();
    return true;
}

bool ReplaceDelimitedNamesInAttributes(const IConstNamedAttributes& source, INamedAttributes& target, char delimiter) {
    std::vector<std::pair<Core::CCharString, Core::CCharString>> changes;
    target.ForEach([&](const char* name, const char* value) {
        if (!std::strchr(value, delimiter))
            return;
        if (Core::CCharString text = value; ReplaceDelimitedNames(source, text, delimiter))
            changes.emplace_back(name, std::move(text));
    });
    for (const auto& [name, value] : changes)
        target.SetValue(name, value);
    return !changes.empty();
}

} // namespace Quarx::Containers
