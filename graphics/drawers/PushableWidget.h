#pragma once

namespace Quarx::DataModel::GUIWidgets::PushableWidget {

/// The looks of a widget that can be pushed. Each is also the index of its image.
enum EStateValue : int { kDisabled, kNormal, kFocused, kMouseOver, kPushed };

inline constexpr int kStateCount = kPushed + 1;

} // namespace Quarx::DataModel::GUIWidgets::PushableWidget
