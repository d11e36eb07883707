#pragma once

// Where something sits in a box that is larger than it needs.
namespace Quarx::Core::Align {

enum EHAlign : int { kLeft = 0, kHCenter = 1, kRight = 2 };
enum EVAlign : int { kTop = 0, kVCenter = 1, kBottom = 2 };

} // namespace Quarx::Core::Align
