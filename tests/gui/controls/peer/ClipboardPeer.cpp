// Another program on the display. It moves the clipboard's data from the first type to the second, and keeps it there
// until somebody else takes the clipboard.

#include "platform/ui/Pasteboard.h"
#include "platform/ui/RunLoop.h"

#include <cstdlib>

int main(int count, char** arguments) {
    using namespace Quarx::Platform;
    CPasteboard& pasteboard = CPasteboard::GetGeneral();
    const std::optional<std::string> data = count == 3 ? pasteboard.GetData(arguments[1]) : std::nullopt;
    if (!data)
        return EXIT_FAILURE;
    pasteboard.Clear();
    pasteboard.SetData(arguments[2], *data);
    CRunLoop::GetMain()->RunUntil([&] { return pasteboard.GetTypes() != std::vector<std::string>{arguments[2]}; });
    // Without the leak check, which knows nothing here of what the system's libraries keep.
    std::_Exit(EXIT_SUCCESS);
}
