#pragma once

namespace Quarx::Audio::Plugin {

struct SEditorContext;

inline constexpr const char* kMakerWebSite = "https://drovik.example";

/// Describes the product and the loaded skin, modally: with the about skin, or in an alert when that cannot be shown.
void ShowAboutBox(SEditorContext& context);

} // namespace Quarx::Audio::Plugin
