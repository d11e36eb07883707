#include "hosting/vst/VSTHost.h"

#include "foundation/system/FilePath.h"
#include "foundation/system/Modules.h"
#include "hosting/log/HostingLog.h"
#include "hosting/vst/EffectBounds.h"
#include "hosting/vst/VSTEditorAdapter.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "platform/system/Bundle.h"
#include "platform/system/ForeignCall.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <new>
#include <string>

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;

namespace {

constexpr VstIntPtr kHostVersion = 2400;
constexpr VstIntPtr kVendorVersion = 1000;
constexpr VstIntPtr kDefaultSampleRate = 44100;
constexpr VstIntPtr kDefaultBlockSize = 512;
constexpr std::size_t kHostStringSize = 64;
constexpr std::size_t kShellNameSize = 128;
constexpr const char* kVendorName = "Drovik";
constexpr const char* kProductName = "Drovik's VST Host";
constexpr const char* kEntryPoints[] = {"VSTPluginMain", "main"};

/// The sub-plug-in that a shell is to make while it is being instantiated; 0 at other times.
std::atomic<std::int32_t> CurrentShellPluginID = 0;

using BundleReference = std::unique_ptr<Platform::CBundle, Platform::SBundleReleaser>;

/// Opens the file and finds its entry point; null, with the bundle released, on failure.
VSTPluginMainProc FindEntryPoint(const char* path, BundleReference& bundle) {
    bundle.reset(System::LoadBundle(path));
    for (const char* name : kEntryPoints) {
        if (void* const function = System::GetBundleFunction(bundle.get(), name))
            return reinterpret_cast<VSTPluginMainProc>(function);
    }
    bundle.reset();
    return nullptr;
}

/// The plug-in's record, or null when it gives none or throws.
AEffect* Enter(VSTPluginMainProc entryPoint, const char* path) {
    const Platform::CForeignCallWatch entering;
    AEffect* const effect =
        Platform::CallForeign({reinterpret_cast<const void*>(entryPoint), path, "VSTPluginMain"},
                              static_cast<AEffect*>(nullptr), [entryPoint] { return entryPoint(VSTHostCallback); });
    if (entering.HasFailed())
        PluginHost::ReportPluginFailure(path, "while it was made");
    return effect;
}

Core::CCharString GetDefaultName(const char* path) {
    return System::CFilePath(path).GetFileNameWithoutExtension();
}

void CopyHostString(void* destination, const char* text) {
    if (!destination)
        return;
    std::array<char, kHostStringSize> buffer{};
    std::strncpy(buffer.data(), text, kHostStringSize - 1);
    std::memcpy(destination, buffer.data(), buffer.size());
}

bool IsHostAbility(const char* text) {
    static constexpr const char* kAbilities[] = {CanDo::kSizeWindow,    "sendVstEvents",    "sendVstMidiEvent",
                                                 "receiveVstMidiEvent", "receiveVstEvents", "shellCategory",
                                                 "sendVstTimeInfo"};
    return std::ranges::any_of(kAbilities, [text](const char* ability) { return std::strcmp(ability, text) == 0; });
}

/// None while the plug-in's announcements are not changes.
CVSTHostParamAdapter* FindParam(CVSTPluginAdapter* adapter, std::int32_t index) {
    if (!adapter || adapter->IsNamingPrograms())
        return nullptr;
    return adapter->GetVSTProcessor().GetParamsAdapter().Find(index);
}

VstIntPtr AnswerCanDo(CVSTPluginAdapter* adapter, const char* text) {
    if (!text || !IsHostAbility(text))
        return 0;
    if (std::strcmp(text, CanDo::kSizeWindow) == 0 && adapter && adapter->GetVSTEditor())
        adapter->GetVSTEditor()->SetSizeWindowUsed(true);
    return 1;
}

VstIntPtr SizeWindow(CVSTPluginAdapter* adapter, std::int32_t width, VstIntPtr height) {
    if (CVSTEditorAdapter* const editor = adapter ? adapter->GetVSTEditor() : nullptr) {
        editor->SetSizeWindowUsed(true);
        editor->SetSize({width, static_cast<int>(height)});
    }
    return 1;
}

/// The sub-plug-ins in the shell's order, up to `kMaxShellEntries`: a shell that never ends its list must not hang
/// the thread that lists it.
std::vector<VSTBundleEntry> ListShell(AEffect* effect, const char* path) {
    std::vector<VSTBundleEntry> entries;
    for (;;) {
        std::array<char, kShellNameSize + 1> name{};
        const auto id = static_cast<std::int32_t>(Dispatch(effect, effShellGetNextPlugin, 0, 0, name.data()));
        if (id == 0)
            return entries;
        if (entries.size() == kMaxShellEntries)
            break;
        entries.push_back({id, ReadText(name)});
    }
    const std::string text = std::string(path) + ": the shell lists more than " + std::to_string(kMaxShellEntries) +
                             " plug-ins; only the first " + std::to_string(kMaxShellEntries) + " are offered.";
    PluginHost::ReportToHostingLog(Core::IMessageLog::kWarning, text.c_str());
    return entries;
}

/// Whether the host can use the effect; says in the hosting log why it cannot. The effect is not called.
bool IsUsable(const AEffect& effect, const char* path) {
    const std::string fault = FindEffectFault(effect);
    if (fault.empty())
        return true;
    const std::string text = std::string(path) + ": the plug-in is refused, since " + fault + ".";
    PluginHost::ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
    return false;
}

/// `IsUsable` for an effect that is not open yet. A refused one is closed, when it can be called at all.
bool IsUsableUnopened(AEffect& effect, const char* path) {
    if (IsUsable(effect, path))
        return true;
    if (effect.magic == kEffectMagic && effect.dispatcher) {
        // What the plug-in calls back with while it closes must find no adapter.
        effect.resvd1 = 0;
        Dispatch(&effect, effClose);
    }
    return false;
}

/// The adapter of an effect that passed `IsUsable`, or null when the plug-in fails its checks once it is open, or
/// the host runs out of memory for it. A refused effect is closed.
std::unique_ptr<CVSTPluginAdapter> MakeAdapter(AEffect* effect, BundleReference bundle, const char* path) {
    std::unique_ptr<CVSTPluginAdapter> adapter;
    const Platform::CForeignCallWatch opening;
    try {
        adapter = std::make_unique<CVSTPluginAdapter>(effect, bundle.release(), GetDefaultName(path));
    } catch (const std::bad_alloc&) {
        const std::string text = std::string(path) + ": the plug-in is refused, since there is no memory for it.";
        PluginHost::ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
        // The adapter is gone, and with it what the plug-in would call back.
        effect->resvd1 = 0;
        Dispatch(effect, effClose);
        return nullptr;
    }
    if (opening.HasFailed()) {
        const std::string text = std::string(path) + ": the plug-in is refused, since it failed unexpectedly (it "
                                                     "threw an exception) while it was opened.";
        PluginHost::ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
        adapter.reset();
    } else if (!IsUsable(*effect, path)) {
        // Opening the plug-in, or the calls that follow, may have changed its record.
        adapter.reset();
    }
    return adapter;
}

} // namespace

std::vector<VSTBundleEntry> EnumerateVSTBundle(const char* path) {
    std::vector<VSTBundleEntry> entries;
    BundleReference bundle;
    const VSTPluginMainProc entryPoint = FindEntryPoint(path, bundle);
    AEffect* const effect = entryPoint ? Enter(entryPoint, path) : nullptr;
    if (!effect || !IsUsableUnopened(*effect, path))
        return entries;
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    if (Dispatch(effect, effGetPlugCategory) == kPlugCategShell) {
        entries = ListShell(effect, path);
    } else {
        Dispatch(effect, effOpen);
        entries.push_back({0, GetDefaultName(path)});
    }
    Dispatch(effect, effClose);
    return entries;
}

std::unique_ptr<CVSTPluginAdapter> InstantiateVSTPlugin(const char* path, std::int32_t shellID) {
    BundleReference bundle;
    const VSTPluginMainProc entryPoint = FindEntryPoint(path, bundle);
    if (!entryPoint)
        return nullptr;
    CurrentShellPluginID = shellID;
    AEffect* const effect = Enter(entryPoint, path);
    CurrentShellPluginID = 0;
    if (!effect || !IsUsableUnopened(*effect, path))
        return nullptr;
    return MakeAdapter(effect, std::move(bundle), path);
}

VstIntPtr VSTHostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr,
                          float /*opt*/) {
    CVSTPluginAdapter* const adapter = CVSTPluginAdapter::Find(effect);
    switch (static_cast<std::uint32_t>(opcode)) {
    case audioMasterAutomate:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->NotifyAutomated();
        return 0;
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterCurrentId:
        return CurrentShellPluginID;
    case audioMasterGetTime:
        if (!adapter)
            return 0;
        adapter->GetVSTProcessor().SetWantsTimeInfo();
        return reinterpret_cast<VstIntPtr>(adapter->GetVSTProcessor().GetTimeInfo());
    case audioMasterProcessEvents:
        return adapter && adapter->GetVSTProcessor().ReceiveEvents(static_cast<const VstEvents*>(ptr)) ? 1 : 0;
    case audioMasterSizeWindow:
        return SizeWindow(adapter, index, value);
    case audioMasterGetSampleRate:
        if (!adapter)
            return kDefaultSampleRate;
        return static_cast<VstIntPtr>(static_cast<float>(adapter->GetVSTProcessor().GetSampleRate()));
    case audioMasterGetBlockSize:
        return adapter ? std::max(adapter->GetVSTProcessor().GetHostBlockSize(), 0) : kDefaultBlockSize;
    case audioMasterGetVendorString:
        CopyHostString(ptr, kVendorName);
        return 0;
    case audioMasterGetProductString:
        CopyHostString(ptr, kProductName);
        return 0;
    case audioMasterGetVendorVersion:
        return kVendorVersion;
    case audioMasterCanDo:
        return AnswerCanDo(adapter, static_cast<const char*>(ptr));
    case audioMasterGetLanguage:
        return kVstLangEnglish;
    case audioMasterBeginEdit:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->NotifyBeginEdit();
        return 0;
    case audioMasterEndEdit:
        if (CVSTHostParamAdapter* const param = FindParam(adapter, index))
            param->NotifyEndEdit();
        return 0;
    default:
        return 0;
    }
}

} // namespace Quarx::Audio::VSTHost
