/*
 * Fills the model factory with the built-in action types, pairing each type name of the skin
 * language with a newly made factory. The model factory takes them over one by one, so no pointer
 * is kept here.
 */
#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/ui/actions/DesktopActions.h"
#include "SkinEngine/ui/actions/FileDialogActions.h"
#include "SkinEngine/ui/actions/ObjectActions.h"

namespace Quarx::AppEngine {

void RegisterBuiltInActions(CSkinModelFactory& factory) {
    // The four types that load or save objects, by dialog or directly, are given the model
    // factory's parser, which must therefore be available at registration. Copying and pasting do
    // without it.
    const std::pair<const char*, ICustomActionFactory*> types[] = {
        {"DisplayFileOpenDialog", new CLaunchFileOpenDialogActionFactory},
        {"DisplayFileSaveDialog", new CLaunchFileSaveDialogActionFactory},
        {"DisplayFolderSelectDialog", new CLaunchFolderSelectDialogActionFactory},
        {"DisplayMessageBox", new CShowMessageBoxActionFactory},
        {"OpenUrl", new COpenURLActionFactory},
        {"OpenDirectory", new COpenDirectoryActionFactory},
        {"DisplayObjectLoadDialog", new CLaunchObjectLoadDialogActionFactory(factory.GetParser())},
        {"DisplayObjectSaveDialog", new CLaunchObjectSaveDialogActionFactory(factory.GetParser())},
        {"CopyObject", new CObjectCopyActionFactory},
        {"PasteObject", new CObjectPasteActionFactory},
        {"LoadObject", new CLoadObjectActionFactory(factory.GetParser())},
        {"SaveObject", new CSaveObjectActionFactory(factory.GetParser())},
    };
    // The last argument hands over ownership.
    for (const auto& [name, type] : types)
        factory.RegisterCustomActionFactory(name, type, true);
}

} // namespace Quarx::AppEngine
