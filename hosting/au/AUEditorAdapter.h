#pragma once

#include "hosting/editor/EditorChildWindow.h"
#include "hosting/editor/HostedEditor.h"
#include "platform/au/AudioUnit.h"

#include <memory>

namespace Quarx::Audio::AUHost {

/// Whether the unit offers a view of its own, or names a component that makes one.
bool HasAUEditor(Platform::AU::AudioUnit unit);

/// [main] Shows a unit's own editor in the view that the editor window gives it: the view that the unit's view factory
/// makes, or else a view from the unit's view component in a child window over the view.
class CAUEditorAdapter : public PluginHost::CHostedEditor {
public:
    /// Borrows the unit.
    explicit CAUEditorAdapter(Platform::AU::AudioUnit unit) : m_unit(unit) {}
    CAUEditorAdapter(const CAUEditorAdapter&) = delete;
    CAUEditorAdapter& operator=(const CAUEditorAdapter&) = delete;
    ~CAUEditorAdapter() override { Close(); }

    /// Replaces what an earlier call made.
    bool Open(GUI::NativeViewHandle parent) override;
    void Close() override;
    /// Takes up a size that the view gave itself.
    void Idle() override;

private:
    bool OpenCocoaView();
    bool OpenCarbonView();
    void TakeCarbonViewSize();

    Platform::AU::AudioUnit m_unit;
    Platform::TRef<Platform::CView> m_cocoaView;
    Platform::TRef<Platform::CView> m_parent;
    std::unique_ptr<PluginHost::CEditorChildWindow> m_carbonWindow;
    Platform::AU::ComponentInstance m_viewComponent = nullptr;
    Platform::CView* m_carbonView = nullptr;
};

} // namespace Quarx::Audio::AUHost
