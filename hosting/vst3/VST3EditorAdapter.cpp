/*
 * Places a plug-in's view in a host window and follows its size. Open checks that the view
 * supports the platform, attaches it and takes its size; resizeView takes the sizes that the view
 * asks for later. Detach closes the view and lets go of it; the destructor runs it too, and a
 * second call finds no view and returns.
 */
#include "hosting/vst3/VST3EditorAdapter.h"

#include "platform/vst3/Guard.h"

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;

bool CVST3EditorAdapter::SupportsView(IPlugView* view) {
    return view && CallPlugin(view, &IPlugView::isPlatformTypeSupported, kPlatformType) == kResultTrue;
}

CVST3EditorAdapter::CVST3EditorAdapter(IPlugView* view) : m_view(TPtr<IPlugView>::Share(view)) {
    if (m_view)
        CallPlugin(m_view, &IPlugView::setFrame, this);
}

CVST3EditorAdapter::~CVST3EditorAdapter() {
    Detach();
}

bool CVST3EditorAdapter::Open(GUI::NativeViewHandle parent) {
    if (!SupportsView(m_view.Get()))
        return false;
    m_parent = parent;
    UpdateSizeFromView();
    const bool attached = CallPlugin(m_view, &IPlugView::attached, parent, kPlatformType) == kResultOk;
    // Asked again, since a view may settle its size only while being attached.
    UpdateSizeFromView();
    return attached;
}

void CVST3EditorAdapter::Close() {
    // A set parent marks the view as placed, so a second Close does not report its removal twice.
    if (m_parent && m_view) {
        CallPlugin(m_view, &IPlugView::removed);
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
    // The frame is withdrawn while the view is still held, or the view could later call a frame
    // that is gone.
    CallPlugin(m_view, &IPlugView::setFrame, nullptr);
    m_view.Reset();
}

void CVST3EditorAdapter::UpdateSizeFromView() {
    ViewRect rect;
    if (CallPlugin(m_view, &IPlugView::getSize, &rect) == kResultOk)
        UpdateSize(rect);
}

void CVST3EditorAdapter::UpdateSize(const ViewRect& rect) {
    CHostedEditor::UpdateSize(Core::C2DSize(rect.getWidth(), rect.getHeight()));
}

} // namespace Quarx::Audio::VST3Host
