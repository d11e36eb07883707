/*
 * Saves and restores the editor's part of the state, whichever thread the host calls from. A read
 * on the UI thread takes effect at once. On another thread, ReadSkinChoice still updates the
 * choice and the modified flag, but the rest waits in m_tempStates until ApplyTempStates runs on
 * the UI thread. The list is used under the context's lock and is worked off in the order of the
 * reads, so the newest state wins.
 */
#include "plugin-gui/skins/SkinState.h"

#include "foundation/serialization/DataStream.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/presets/PresetStatus.h"
#include "plugin-gui/skins/SkinLoader.h"

namespace Quarx::Audio::Plugin {
namespace {

using AppEngine::CGUISkinWindow;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

// Written into each state; the names below are part of the stored format, so changing one makes
// existing states lose that item.
constexpr int kVersion = 1;
constexpr const char* kVersionItem = "version";
constexpr const char* kUseGlobalItem = "useDefault";
constexpr const char* kSkinFileItem = "skinFile";
constexpr const char* kModifiedItem = "changedSincePresetLoaded";
constexpr const char* kSkinItem = "skin";

} // namespace

void CSkinState::WriteSkinState(IWriteDataStream& stream) const {
    const Core::CAutoLock lock(m_context.lock);
    const SSkinChoice choice = m_loader.GetChoice();
    stream.WriteInt(kVersionItem, kVersion);
    stream.WriteBool(kUseGlobalItem, choice.useGlobal);
    // A preset that follows the global skin stores no file, so it takes whichever global skin is
    // set where it is restored.
    if (!choice.useGlobal)
        stream.WriteString(kSkinFileItem, EncodeSkinPath(choice.path, m_context.connections.dataPath));
    stream.WriteBool(kModifiedItem, m_status.IsModified());
    stream.WriteNested(kSkinItem, [this](IWriteDataStream& nested) { return WriteSkinValues(nested); });
}

/// A host that saves right after it restored must get back what it gave, whether or not the skin has caught up.
bool CSkinState::WriteSkinValues(IWriteDataStream& stream) const {
    // The newest pending state is the one that counts, as it is applied last. The list is tested
    // first because an empty one has no back().
    if (m_tempStates.empty() || m_tempStates.back().hasChanged)
        return m_context.skinWindow.SerializeTo(stream);
    return CGUISkinWindow::WriteModelState(stream, m_tempStates.back().modelState);
}

void CSkinState::ReadSkinState(const IReadDataStream& stream) {
    const Core::CAutoLock lock(m_context.lock);
    if (m_context.IsOnForeignThread())
        ReadSkinStateForLater(stream);
    else
        ReadSkinStateNow(stream);
}

/// Answers whether an open skin has to be loaded again.
bool CSkinState::ReadSkinChoice(const IReadDataStream& stream) {
    const SSkinChoice previous = m_loader.GetChoice();
    SSkinChoice choice = previous;
    // The file is looked up only if the stream holds the flag or reports HasChanged. Without a
    // file item the previous path stays.
    const bool mayNameFile = stream.ReadBool(kUseGlobalItem, choice.useGlobal) || stream.HasChanged();
    if (Core::CCharString text; mayNameFile && !choice.useGlobal && stream.ReadText(kSkinFileItem, text))
        choice.path = DecodeSkinPath(text, m_context.connections.dataPath);
    m_loader.SetChoice(choice);
    m_loader.FollowGlobalSkin();

    int32_t version = 0;
    stream.ReadInt(kVersionItem, version);
    // Only stored here, since this may be another thread; AnnounceModified follows on the UI
    // thread.
    if (bool modified = false; (version > 0 || stream.HasChanged()) && stream.ReadBool(kModifiedItem, modified))
        m_status.StoreModified(modified);

    // Compares both fields, so going from an own "a.xml" to a global "a.xml" also counts as a
    // change.
    return m_context.IsOpen() && m_loader.GetChoice() != previous;
}

void CSkinState::ReadSkinStateNow(const IReadDataStream& stream) {
    // Older reads have to be finished first, or their posted call would later overwrite this newer
    // state.
    ApplyTempStates();
    const bool needsReload = ReadSkinChoice(stream);
    m_status.AnnounceModified();
    // Loading comes before the values are read, so that they reach the new skin and not the one
    // about to be destroyed.
    if (needsReload)
        m_loader.LoadSkin();
    stream.ReadObject(kSkinItem, m_context.skinWindow);
}

void CSkinState::ReadSkinStateForLater(const IReadDataStream& stream) {
    CTempState& state = m_tempStates.emplace_back();
    state.needsReload = ReadSkinChoice(stream);
    state.hasChanged = stream.HasChanged();
    stream.ReadNested(kSkinItem, [&state](const IReadDataStream& nested) {
        return CGUISkinWindow::ReadModelState(nested, state.modelState);
    });
    // Each read posts a call. If two reads come before the UI thread gets to run, the first call
    // applies both and the second finds an empty list.
    m_context.Post([this] { ApplyTempStates(); });
}

void CSkinState::ApplyTempStates() {
    const Core::CAutoLock lock(m_context.lock);
    // The list is emptied before the loop, because loading a skin can open dialogs that let other
    // work in, and a nested call must not apply the same states again.
    for (const CTempState& state : std::exchange(m_tempStates, {}))
        ApplyTempState(state);
}

void CSkinState::ApplyTempState(const CTempState& state) {
    m_status.AnnounceModified();
    // Asked again because the editor may have closed since the read. LoadSkin uses the choice as
    // it is now, which a later read may have changed already.
    if (state.needsReload && m_context.IsOpen())
        m_loader.LoadSkin();
    m_context.skinWindow.ApplyModelState(state.modelState, state.hasChanged);
}

} // namespace Quarx::Audio::Plugin
