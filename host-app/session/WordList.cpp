/*
 * Chooses the separator in front of each word from its index, so an empty list gives empty text.
 */
#include "host-app/session/WordList.h"

namespace Quarx::HostApp {

std::string ListInWords(const std::vector<std::string>& words) {
    std::string list;
    for (size_t index = 0; index < words.size(); ++index)
        list.append(index == 0 ? "" : index + 1 == words.size() ? " and " : ", ").append(words[index]);
    return list;
}

} // namespace Quarx::HostApp
