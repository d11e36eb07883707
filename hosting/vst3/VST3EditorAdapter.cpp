#include "hosting/vst3/VST3EditorAdapter.h"

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;

bool CVST3EditorAdapter::SupportsView(IPlugView* view) {
    return view && view->isPlatformTypeSupported(kPlatformType) == kResultTrue;
}

CVST3EditorAdapter::CVST3EditorAdapter(IPlugView* view) : m_view(TPtr<IPlugView>::Share(view)) {
    if (m_view)
        m_view->setFrame(this);
}

CVST3EditorAdapter::~CVST3EditorAdapter() {
    Detach();
}

bool CVST3EditorAdapter::Open(GUI::NativeViewHandle parent) {
    if (!SupportsView(m_view.Get()))
        return false;
    m_parent = parent;
    UpdateSizeFromView();
    const bool attached = m_view->attached(parent, kPlatformType) == kResultOk;
    UpdateSizeFromView();
    return attached;
}

void CVST3EditorAdapter::Close() {
    if (m_parent && m_view) {
        m_view->removed();
        m_parent = nullptr;
    }
    UpdateSize(ViewRect{});
}

tresult CVST3EditorAdapter::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || view != m_view.Get() || !newSize)
        return kInvalidArgument;
    UpdateSize(*newSize);
    return kResultOk;
}

void CVST3EditorAdapter::Detach() {
    if (!m_view)
        return;
    Close();
    m_view->setFrame(nullptr);
    m_view.Reset();
}

void CVST3EditorAdapter::UpdateSizeFromView() {
    ViewRect rect;
    if (m_view->getSize(&rect) == kResultOk)
        UpdateSize(rect);
}

void CVST3EditorAdapter::UpdateSize(const ViewRect& rect) {
    CHostedEditor::UpdateSize(Core::C2DSize(rect.getWidth(), rect.getHeight()));
}

} // namespace Quarx::Audio::VST3Host
