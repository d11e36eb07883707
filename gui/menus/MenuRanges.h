#pragma once

#include "foundation/core/CharString.h"
#include "gui/menus/MenuInterface.h"

#include <functional>

namespace Quarx::GUI {

/// A menu much longer is taller than a screen, and takes long to open.
inline constexpr int kMaxMenuItems = 128;

/// [main] Adds the items from `first` to before `end` with `add` or, when they are more than fit in one menu, sub-menus
/// of at most `kMaxMenuItems` entries each, nested as deep as needed, each titled "FIRST - LAST" by the labels of the
/// first and the last item in it.
void AddItemsInRanges(IMenu& menu, int first, int end, const std::function<Core::CCharString(int)>& labelOf,
                      const std::function<void(IMenu&, int)>& add);

} // namespace Quarx::GUI
