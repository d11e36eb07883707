#include "hosting/vst/VSTEditorAdapter.h"

#include "platform/ui/ForeignWindow.h"

namespace Quarx::Audio::VSTHost {

using namespace Platform::VST;

namespace {

bool TakesViewAsParent(AEffect* effect) {
    const VstIntPtr answer = Dispatch(effect, effCanDo, 0, 0, const_cast<char*>(CanDo::kViewAsParent));
    return static_cast<std::uint32_t>(answer) == static_cast<std::uint32_t>(kViewAsParentAnswer);
}

} // namespace

bool CVSTEditorAdapter::Open(GUI::NativeViewHandle parent) {
    Close();
    QueryRect();
    m_parent = parent;
    void* handle = parent;
    if (!TakesViewAsParent(m_effect)) {
        m_childWindow = std::make_unique<PluginHost::CEditorChildWindow>(parent, GetSize());
        GUI::NativeWindowHandle window = m_childWindow->GetWindow();
        handle = window ? reinterpret_cast<void*>(Platform::GetForeignWindowID(*window)) : nullptr;
    }
    Dispatch(m_effect, effEditOpen, 0, 0, handle);
    QueryRect();
    if (m_childWindow && handle) {
        m_childWindow->Fit();
        m_childWindow->FollowParentVisibility();
    }
    return true;
}

void CVSTEditorAdapter::Close() {
    if (m_parent) {
        Dispatch(m_effect, effEditClose);
        m_parent = nullptr;
    }
    m_childWindow.reset();
    SetSize({0, 0});
}

void CVSTEditorAdapter::Idle() {
    Dispatch(m_effect, effIdle);
    Dispatch(m_effect, effEditIdle);
    if (m_sizePolling)
        QueryRect();
}

void CVSTEditorAdapter::SetSize(const Core::C2DSize& size) {
    if (UpdateSize(size) && m_childWindow)
        m_childWindow->Fit();
}

void CVSTEditorAdapter::QueryRect() {
    ERect* rect = nullptr;
    Dispatch(m_effect, effEditGetRect, 0, 0, &rect);
    if (rect)
        SetSize({rect->right - rect->left, rect->bottom - rect->top});
}

} // namespace Quarx::Audio::VSTHost
