/*
 * Tries the plug-in's own about skin first and falls back to a plain alert. ShowAboutSkin answers
 * false when there is no skin file or the dialog cannot be created, and that answer triggers the
 * alert. Both take their texts from the product information, which may be missing, and from the
 * skin loaded in the editor.
 */
#include "plugin-gui/about/AboutBox.h"

#include "audio/connections/AudioPluginDataPath.h"
#include "foundation/system/Files.h"
#include "gui/macos/MessageBox.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/about/GUISkinAboutDialog.h"

namespace Quarx::Audio::Plugin {
namespace {

using Core::CCharString;

// The text must not be null, as its first character is read.
const char* TextOr(const char* text, const char* fallback) {
    return *text ? text : fallback;
}

bool ShowAboutSkin(SEditorContext& context) {
    const IAudioPluginDataPath* folders = context.connections.dataPath;
    if (!folders || !System::FileExists(folders->GetAboutSkinFile()))
        return false;

    AppEngine::CGUISkinAboutDialog dialog(folders->GetAboutSkinFile());
    // Hidden until it is centred, so that it does not appear in one place and jump to another.
    dialog.Show(false);
    // The variables go in before CreateForWidget, because OnCreate loads the skin.
    if (const auto* product = context.connections.productInfo) {
        dialog.SetProductInfo(*product);
        dialog.SetSkinVariable("SKIN_NAME", TextOr(context.skinWindow.GetName(), "No Name"));
        dialog.SetSkinVariable("SKIN_AUTHOR", TextOr(context.skinWindow.GetAuthor(), "Unknown"));
        dialog.SetSkinVariable("SKIN_ENGINE_VERSION", context.skinWindow.GetEngineVersion());
    }
    if (!dialog.CreateForWidget(context.skinWindow))
        return false;

    dialog.Center();
    dialog.Show(true);
    dialog.RunModal();
    return true;
}

CCharString DescribeSkin(const AppEngine::CGUISkinWindow& skin) {
    const std::pair<const char*, const char*> lines[] = {
        {"Skin: ", skin.GetName()}, {"Skin design: ", skin.GetAuthor()}, {"Skin comment: ", skin.GetComment()}};
    CCharString text;
    for (const auto& [label, value] : lines) {
        // An empty value loses its whole line: a skin with the name "Blue" and nothing else yields
        // "Skin: Blue" and then the engine version.
        if (*value)
            text = text + "\n" + label + value;
    }
    return text + "\n" + "Skinning engine version: " + skin.GetEngineVersion();
}

void ShowAboutMessage(const SEditorContext& context) {
    const auto* product = context.connections.productInfo;
    const CCharString name = product ? product->GetName() : "This Plug-in";

    CCharString text = product ? name + " (v" + product->GetVersion() + ")" : name;
    text = text + "\nby Drovik, " + kMakerWebSite + "\n" + DescribeSkin(context.skinWindow);
    if (product)
        text = text + "\n\n" + "Copyright " + product->GetCopyright();
    GUI::MessageBox::ShowInformation(context.skinWindow.GetNativeView(), text, CCharString("About ") + name);
}

} // namespace

void ShowAboutBox(SEditorContext& context) {
    if (!ShowAboutSkin(context))
        ShowAboutMessage(context);
}

} // namespace Quarx::Audio::Plugin
