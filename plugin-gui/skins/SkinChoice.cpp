/*
 * Swaps a skins folder inside a path for its placeholder on the way into a state, and swaps it
 * back on the way out. The two functions undo each other, so a change to one needs its match in
 * the other.
 */
#include "plugin-gui/skins/SkinChoice.h"

#include "audio/connections/AudioPluginDataPath.h"
#include "foundation/system/FilePath.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kFactoryPlaceholder = "%FACTORY_SKINS_PATH%/";
constexpr const char* kUserPlaceholder = "%USER_SKINS_PATH%/";

} // namespace

Core::CCharString EncodeSkinPath(const char* path, const IAudioPluginDataPath* folders) {
    System::CFilePath text = path;
    text.Normalize();
    // With a factory folder of "/A/", "/A/x.xml" becomes "%FACTORY_SKINS_PATH%/x.xml". The user
    // folder is tried only if the factory folder replaced nothing.
    if (!folders)
        text.MakeRelative(GetPluginDataPath());
    else if (text.Replace(folders->GetFactorySkinsFolder(), kFactoryPlaceholder) == 0)
        text.Replace(folders->GetUserSkinsFolder(), kUserPlaceholder);
    return text;
}

Core::CCharString DecodeSkinPath(const char* text, const IAudioPluginDataPath* folders) {
    System::CFilePath path = text;
    const bool hadPlaceholder = folders && (path.Replace(kFactoryPlaceholder, folders->GetFactorySkinsFolder()) > 0 ||
                                            path.Replace(kUserPlaceholder, folders->GetUserSkinsFolder()) > 0);
    // Comes after the placeholders, which have to be matched exactly as they were written.
    path.Normalize();
    if (!hadPlaceholder)
        path.MakeAbsolute(GetPluginDataPath());
    return path;
}

} // namespace Quarx::Audio::Plugin
