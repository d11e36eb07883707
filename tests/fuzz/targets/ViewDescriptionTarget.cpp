#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/PlugInView.h"
#include "rtas-library/views/ViewDescription.h"

namespace Quarx::Fuzzing {

void FuzzViewDescription(std::span<const uint8_t> input) {
    if (input.empty())
        return;
    // The first byte chooses between one item's text and a whole list of items.
    const std::span<const uint8_t> rest = input.subspan(1);
    std::vector<SDialogItem> items;
    if (input.front() % 2 == 0) {
        items.push_back({{10, 20, 50, 60}, SDialogItem::kControl, std::string(AsText(rest))});
    } else if (auto parsed = ParseDialogItems(rest)) {
        items = std::move(*parsed);
    }
    for (const SDialogItem& item : items) {
        bool described = false;
        CreateViewFromItem(item, &described);
    }
}

} // namespace Quarx::Fuzzing
