#pragma once

#include "plugin-gui/skins/SkinChoice.h"

namespace Quarx::Audio::Plugin {

class CSkinPublisher;
struct SEditorContext;

/// [main] Keeps the choice of skin, and puts that skin into the skin window.
class CSkinLoader {
public:
    CSkinLoader(SEditorContext& context, CSkinPublisher& publisher) : m_context(context), m_publisher(publisher) {}

    /// These four are for any thread, and load nothing.
    SSkinChoice GetChoice() const;
    void SetChoice(const SSkinChoice& choice);
    /// Takes the path from the global settings if the choice follows them and there are any.
    void FollowGlobalSkin();
    /// Makes the chosen path the global skin, and saves the settings if that is a change.
    void StoreAsGlobalSkin();

    /// Shows the chosen skin. Failing that it asks the user for another, then tries the global skin, then the
    /// factory's. False when the editor stays empty.
    bool LoadSkin();
    /// Shows the skin at the path in place of the chosen one. When it does not load, the chosen skin comes back and
    /// stays the choice; no fallback and no other message than the skin's own report.
    bool TrySkin(const char* path);
    /// Asks for files until one loads or the user cancels. The last one tried stays the chosen path.
    bool ChooseSkinFile();
    /// Destroys the skin's view and all that was made for it.
    void UnloadSkin();

private:
    bool BuildSkin();
    bool FallBackToGlobalSkin();
    bool FallBackToFactorySkin();
    void SetPath(const char* path);

    SEditorContext& m_context;
    CSkinPublisher& m_publisher;
    SSkinChoice m_choice;
};

} // namespace Quarx::Audio::Plugin
