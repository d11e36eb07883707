/*
 * Holds what one skin builds and takes it down in a fixed order. The Add methods collect the parts
 * while a skin is built, and `Clear` runs `DisconnectAll` before it destroys the first cell or
 * widget. Capture sources feed one shared count, so that overlapping gestures look like a single
 * one to the listeners of the two events.
 */
#include "SkinEngine/ui/GUISkinData.h"

#include "graphics/fonts/FontManager.h"
#include "gui/SystemObject.h"
#include "gui/layout/TableLayoutCell.h"
#include "gui/light/LightWidgetInterface.h"

#include <ranges>

namespace Quarx::AppEngine {

namespace {

// Popping from the back fixes the order of destruction as the reverse of the order of adding,
// which clearing the vector at once would not promise.
template <class T>
void DestroyNewestFirst(std::vector<std::unique_ptr<T>>& objects) {
    while (!objects.empty())
        objects.pop_back();
}

} // namespace

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* log)
    : m_model(timerProvider, threadInvoker, log) {
}

CGUISkinData::~CGUISkinData() {
    Clear();
}

void CGUISkinData::Capture() {
    if (m_captureCount++ == 0)
        m_captureEvent.Notify();
}

void CGUISkinData::Release() {
    // A call at 0 is ignored, so the count never turns negative. With two gestures open, the first
    // release goes from 2 to 1 in silence and the second notifies.
    if (m_captureCount > 0 && --m_captureCount == 0)
        m_releaseEvent.Notify();
}

void CGUISkinData::AddWidget(std::unique_ptr<GUI::IChildCreate> widget) {
    m_widgets.push_back(std::move(widget));
}

void CGUISkinData::AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) {
    m_lightWidgets.push_back(std::move(widget));
}

void CGUISkinData::AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell) {
    m_layoutCells.push_back(std::move(cell));
}

void CGUISkinData::AddDisconnectCommand(std::unique_ptr<Core::ICommand> command) {
    m_disconnectCommands.push_back(std::move(command));
}

void CGUISkinData::AddCaptureSource(Core::IConstCapture& source) {
    // Both handlers keep a reference to this entry, so the container must not move its elements; a
    // list leaves them in place when others come and go.
    SCaptureSource& entry = m_captureSources.emplace_back();
    entry.source = &source;
    entry.captured = Core::CConnection(source.GetCaptureEvent(), [this, &entry] {
        ++entry.openGestures;
        Capture();
    });
    entry.released = Core::CConnection(source.GetReleaseEvent(), [this, &entry] {
        entry.openGestures = std::max(entry.openGestures - 1, 0);
        Release();
    });
}

void CGUISkinData::RemoveCaptureSource(Core::IConstCapture& source) {
    // The count is read before the entries go. If this source holds 2 of 3 open gestures, the two
    // releases leave 1 and no event fires.
    int openGestures = 0;
    for (const SCaptureSource& entry : m_captureSources)
        openGestures += entry.source == &source ? entry.openGestures : 0;
    m_captureSources.remove_if([&](const SCaptureSource& entry) { return entry.source == &source; });
    for (; openGestures > 0; --openGestures)
        Release();
}

void CGUISkinData::DisconnectAll() {
    m_model.DisconnectAll();
    // Layout is off in all cells before the first one is detached.
    for (const auto& cell : m_layoutCells | std::views::reverse)
        cell->EnableLayout(false);
    for (const auto& cell : m_layoutCells | std::views::reverse)
        cell->DetachFromParent();
    for (const auto& widget : m_lightWidgets | std::views::reverse)
        widget->SetParent(nullptr, false);
    // The list is emptied before the first command runs, so a second `DisconnectAll` does not run
    // the same commands again.
    for (const auto& command : std::exchange(m_disconnectCommands, {}))
        command->Execute();
}

void CGUISkinData::RemoveWidgetsFrom(ISkinWidgetOpenList& openList) const {
    for (const auto& widget : m_widgets)
        openList.RemoveOpenWidget(widget.get());
}

void CGUISkinData::Clear() {
    m_captureSources.clear();
    m_captureCount = 0;
    DisconnectAll();
    m_model.Clear();
    DestroyNewestFirst(m_layoutCells);
    // The rows are borrowed: each is told to remove itself, and only its pointer is dropped.
    for (; !m_tableRows.empty(); m_tableRows.pop_back())
        m_tableRows.back()->Remove();
    DestroyNewestFirst(m_widgets);
    DestroyNewestFirst(m_lightWidgets);
    for (const Core::CCharString& path : std::exchange(m_fontFiles, {}))
        Graphics::CFontManager::RemoveFontFile(path);
}

} // namespace Quarx::AppEngine
