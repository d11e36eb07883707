#pragma once

#include "hosting/editor/HostedEditor.h"
#include "platform/vst3/RefCounted.h"
#include "platform/vst3/View.h"

namespace Quarx::Audio::VST3Host {

/// [main] A plug-in's view as our editor, and the frame through which the view asks for another size. The size follows
/// what the view tells, and the window follows the size. The count is atomic. The window may keep it beyond the
/// plug-in: detached, it touches nothing.
class CVST3EditorAdapter final : public Steinberg::TRefCounted<CVST3EditorAdapter, Steinberg::IPlugFrame>,
                                 public PluginHost::CHostedEditor {
public:
    /// The view type into which views are placed.
    static constexpr const char* kPlatformType = Steinberg::kPlatformTypeNSView;

    static bool SupportsView(Steinberg::IPlugView* view);

    /// Takes a reference to the view and becomes its frame.
    explicit CVST3EditorAdapter(Steinberg::IPlugView* view);
    ~CVST3EditorAdapter() override;

    bool Open(GUI::NativeViewHandle parent) override;
    void Close() override;
    void Idle() override {}

    /// Takes the size that the view asks for; the window then resizes the view.
    Steinberg::tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    /// Closes and lets go of the view, before the plug-in goes.
    void Detach();

private:
    void UpdateSizeFromView();
    void UpdateSize(const Steinberg::ViewRect& rect);

    Steinberg::TPtr<Steinberg::IPlugView> m_view;
    GUI::NativeViewHandle m_parent = nullptr;
};

} // namespace Quarx::Audio::VST3Host
