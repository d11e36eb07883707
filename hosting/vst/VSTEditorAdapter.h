#pragma once

#include "hosting/editor/EditorChildWindow.h"
#include "hosting/editor/HostedEditor.h"
#include "hosting/vst/Dispatch.h"

#include <atomic>
#include <memory>

namespace Quarx::Audio::VSTHost {

/// [main] The editor of a hosted plug-in. One that takes a view of ours as its parent gets the view; any other gets a
/// window of its own over the view, which follows the view's window. Until the plug-in sizes its window through the
/// host, its size is asked for at every idle call.
///
/// `SetSize` and `SetSizeWindowUsed` are [any]: they come from the plug-in's calls.
class CVSTEditorAdapter : public PluginHost::CHostedEditor {
public:
    explicit CVSTEditorAdapter(AEffect* effect) : m_effect(effect) {}
    ~CVSTEditorAdapter() override { Close(); }
    CVSTEditorAdapter(const CVSTEditorAdapter&) = delete;
    CVSTEditorAdapter& operator=(const CVSTEditorAdapter&) = delete;

    /// Closes what was open first. Always true.
    bool Open(GUI::NativeViewHandle parent) override;
    void Close() override;
    void Idle() override;

    void SetSize(const Core::C2DSize& size);
    /// The plug-in sizes its window itself from now on.
    void SetSizeWindowUsed(bool used) { m_sizePolling = !used; }

    /// The window made for an editor that takes no view; null otherwise.
    const PluginHost::CEditorChildWindow* GetChildWindow() const { return m_childWindow.get(); }

private:
    void QueryRect();

    std::atomic<bool> m_sizePolling = true;
    AEffect* m_effect;
    GUI::NativeViewHandle m_parent = nullptr;
    std::unique_ptr<PluginHost::CEditorChildWindow> m_childWindow;
};

} // namespace Quarx::Audio::VSTHost
