/*
 * Splits a long index range into nested sub-menus by recursion, filling each group before the menu
 * takes ownership of it.
 */
#include "gui/menus/MenuRanges.h"

#include "gui/menus/Menu.h"

#include <algorithm>

namespace Quarx::GUI {

void AddItemsInRanges(IMenu& menu, int first, int end, const std::function<Core::CCharString(int)>& labelOf,
                      const std::function<void(IMenu&, int)>& add) {
    if (end - first <= kMaxMenuItems) {
        for (int index = first; index < end; ++index)
            add(menu, index);
        return;
    }
    int groupSize = kMaxMenuItems;
    // For 20000 items, groups of 128 would make 157 entries, so the size grows to 16384 and two
    // groups remain. The first then splits into 128 groups of 128.
    while ((end - first + groupSize - 1) / groupSize > kMaxMenuItems)
        groupSize *= kMaxMenuItems;
    for (int start = first; start < end; start += groupSize) {
        const int stop = std::min(start + groupSize, end);
        auto* group = new CMenu(labelOf(start) + " - " + labelOf(stop - 1));
        AddItemsInRanges(*group, start, stop, labelOf, add);
        menu.AddSubMenu(group, true);
    }
}

} // namespace Quarx::GUI
