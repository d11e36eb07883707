/*
 * Runs a skin inside a native widget, from parsing to teardown. `ShowSkin` stores the path and
 * creates the view; `OnCreate` then parses the skin through `LoadSkin`, and `StartSkin` sets its
 * model going if the pass had no error. `OnClose` saves the persistent values before `UnloadSkin`
 * destroys the objects that hold them. `m_modelState` carries those values from one load to the
 * next and is also what serialization reads and writes. Value changes are marked during a gesture
 * and become one edit and one undo step at its end.
 */
#include "SkinEngine/ui/GUISkinWindow.h"

#include "SkinEngine/parser/report/SkinParseReport.h"
#include "SkinEngine/ui/EditorSize.h"
#include "foundation/serialization/HistoryManager.h"
#include "graphics/2DGraphics.h"
#include "graphics/resources/ResourcesManager.h"
#include "gui/layout/LayoutInterfaces.h"
#include "gui/macos/WindowFunctions.h"

namespace Quarx::AppEngine {

namespace {

constexpr int kModelThreadPeriod = 50;
constexpr Core::C2DSize kSizeOfEmptySkin{20, 20};
constexpr int kStateVersion = 2;
constexpr const char* kStateItem = "state";

// Maps 0 to 35.5 / 255, about 0.14, and 0.5 to 145.5 / 255, about 0.57. At 1 the sum is 255.5,
// slightly over the top level, hence the cut to 1.
float ToWindowAlpha(double opacity) {
    constexpr double kLevelsSpanned = 220;
    constexpr double kFaintestLevel = 35.5;
    return std::min(static_cast<float>(opacity * kLevelsSpanned + kFaintestLevel) * (1.f / 255), 1.f);
}

template <class Interface>
void AddInterfaceEntry(ISkinModel& model, const char* id, Interface& implementation) {
    // The wrapper is handed over to the model's object table by `release`, while the
    // implementation is this window or one of its members and has to outlive the entry.
    auto object = std::make_unique<Runtime::CDynamicObject>();
    object->AddInterface<Interface>(&implementation, false);
    model.GetObjects().AddEntry(id, object.release(), true);
}

} // namespace

CGUISkinWindow::CGUISkinWindow()
    : CWidgetEventsTarget(CCustomWidget::GetEventsHandler()), CMouseTarget(&CCustomWidget::GetMouseTarget()),
      m_refreshCommand(this, &CGUISkinWindow::NotifyStateChanged, &GetThreadInvoker()),
      m_threadedTimer(&GetThreadInvoker(), false), m_timerSerializer(&GetTimerProvider()),
      m_modelThread(&GetThreadInvoker(), &m_timerSerializer, kModelThreadPeriod),
      m_skinData(&m_timerSerializer, &m_modelThread, &m_log), m_parser(&m_log),
      m_factory(&m_log, m_parser, *this, GUI::CResourcesManager::GetInstance()),
      m_gestureBegan(m_skinData.GetCaptureEvent(), [this] { OnGestureBegin(); }),
      m_gestureEnded(m_skinData.GetReleaseEvent(), [this] { OnGestureEnd(); }) {
    // The skin's clocks of periods apart (the curves' and a history strip's) then wake and paint the window together.
    m_timerSerializer.SetGathering(true);
}

CGUISkinWindow::~CGUISkinWindow() {
    // The gesture handlers call into this window, so they are cut off before the teardown starts.
    m_gestureBegan.Disconnect();
    m_gestureEnded.Disconnect();
    UnloadSkin();
    m_timerSerializer.Enable(false);
    GUI::CResourcesManager::GetInstance().Clear(false);
}

ISkinModelExposure* CGUISkinWindow::PreParseSkin(const char* path) {
    const bool parsed = m_factory.PreParse(path);
    // The log has to be read before it is cleared. Clearing it keeps the messages of this pass out
    // of the error count of `LoadSkin`.
    const bool faultless = ReportPass();
    m_log.Clear();
    return parsed && faultless ? &GetSkinModel().GetReferencedNames() : nullptr;
}

bool CGUISkinWindow::ShowSkin(GUI::IWidget& parent, const char* path, bool visible) {
    m_skinPath = path;
    // The warning of a load tells only the sizes that its skin asked for.
    m_cutSize.reset();
    Show(visible);
    return CreateForWidget(parent);
}

// The parser's handlers and definitions and the factory's defaults serve one load only, so they
// are dropped after a failed load too. If the base class fails to create the view, the skin is not
// parsed at all.
bool CGUISkinWindow::OnCreate(const GUI::IWindowCreateEvent& event) {
    m_windowOpacity = 1;
    const bool created = CWidgetEventsTarget::OnCreate(event);
    SetAutoFocus(false);
    const bool loaded = created && LoadSkin();
    m_parser.ClearElementHandlers();
    m_parser.ClearDefinitions();
    m_factory.ResetDefaults();
    return loaded;
}

bool CGUISkinWindow::LoadSkin() {
    // The entries must exist before the parse, so that the skin can refer to them by name.
    PublishToModel();
    GetModelFactory().SetEnableAfterBuild(false);
    const bool parsed = m_factory.Parse(m_skinPath);
    // Files may come and go before the next load.
    m_parser.ClearFileCache();
    // `ReportPass` stands first because `&&` would skip it after a failed parse, and its messages
    // would not be shown.
    const bool succeeded = ReportPass() && parsed;
    if (GetSize().width == 0 || GetSize().height == 0)
        SetSize(kSizeOfEmptySkin);
    if (succeeded)
        StartSkin();
    m_log.Clear();
    if (succeeded)
        m_log.BeginRun(m_skinPath);
    return succeeded;
}

void CGUISkinWindow::PublishToModel() {
    AddInterfaceEntry<Core::IRefreshTime>(GetSkinModel(), "quarxUI.model_thread", m_modelThread);
    AddInterfaceEntry<GUI::IWidget>(GetSkinModel(), "quarxUI.widget", *this);
}

/// Answers whether the pass logged no error.
bool CGUISkinWindow::ReportPass() {
    const bool faultless = m_log.GetMessagesCount(Core::IMessageLog::kError) == 0;
    if (m_reportMessages)
        ReportSkinParsing(m_log, this, m_showWarnings, m_showInfo);
    return faultless;
}

void CGUISkinWindow::StartSkin() {
    // What the skins of other windows still show stays for them.
    GUI::CResourcesManager::GetInstance().Clear(false);
    CSkinModel& model = GetSkinModel();
    // The kept values go in before the listeners are added, so restoring them neither announces a
    // change nor marks an edit.
    model.SetState(m_modelState, false);
    model.Enable(true);
    model.GetStateChangedEvent().AddListener(&m_refreshCommand);
    model.GetSecondStateChangedEvent().AddListener(&m_changeMarkCommand);
    m_modelThread.Start();
    m_threadedTimer.Enable(m_skinData.GetRefreshPriority() != kRefreshDefault);
    // The skin's clocks were registered over its building: from here they tick in phase, so that one wake serves them.
    m_timerSerializer.ResetCounters();
    SetLoaded(true);
}

void CGUISkinWindow::OnClose(const GUI::IEvent& event) {
    // This must come before `UnloadSkin`, which destroys the model's objects and resets
    // `m_loaded`, without which nothing is stored.
    StoreModelState();
    CWidgetEventsTarget::OnClose(event);
    UnloadSkin();
}

// Can be called repeatedly, as when the destructor follows `OnClose`. Timer and model thread stop
// first, so that they do not drive a model that is being taken apart.
void CGUISkinWindow::UnloadSkin() {
    m_threadedTimer.Enable(false);
    m_modelThread.Stop();
    m_modelThread.Clear();
    GetSkinModel().GetStateChangedEvent().PurgeListener(&m_refreshCommand);
    GetSkinModel().GetSecondStateChangedEvent().PurgeListener(&m_changeMarkCommand);
    // The cell is borrowed, so the pointer is dropped before `Clear` destroys the skin's cells.
    m_contentCell = nullptr;
    m_skinData.Clear();
    m_background.reset();
    // Cleared a second time to drop whatever the teardown itself has queued.
    m_modelThread.Clear();
    m_log.EndRun();
    m_log.Clear(); // what this skin reported while it ran must not fail the next one
    SetLoaded(false);
}

void CGUISkinWindow::SetLoaded(bool loaded) {
    // The flag is stored before the event fires, so a listener that asks `IsLoaded` gets the new
    // answer. Setting the same value again is silent.
    if (std::exchange(m_loaded, loaded) != loaded)
        m_loadedChanged.Notify();
}

void CGUISkinWindow::SetRefreshPriority(int priority) {
    if (priority == m_skinData.GetRefreshPriority())
        return;
    m_skinData.SetRefreshPriority(priority);
    // The threaded timer is only chosen here; `StartSkin` enables it once the skin is built, and
    // `UnloadSkin` disables it.
    const bool threaded = priority == kRefreshNormal || priority == kRefreshHigh;
    m_timerSerializer.SetTimerProvider(threaded ? &m_threadedTimer : &GetTimerProvider());
}

void CGUISkinWindow::SetContentCell(Layout::ILayoutCell* cell) {
    m_contentCell = cell;
    m_contentSize = GetSize();
    if (cell)
        cell->SetSize(m_contentSize);
}

void CGUISkinWindow::SetSize(const Core::C2DSize& size) {
    const Core::C2DSize limited = LimitEditorSize(size);
    // Keeps the size that was asked for, not the one that was granted. A later size within the
    // limit does not erase it; `TakeCutSize` or the next `ShowSkin` does.
    if (limited != size)
        m_cutSize = size;
    GUI::CCustomWidget::SetSize(limited);
}

void CGUISkinWindow::SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) {
    m_background = std::move(graphics);
    if (m_background)
        m_background->SetSize(GetSize());
    Invalidate();
}

void CGUISkinWindow::OnSize(const GUI::ISizeEvent& event) {
    // A move is reported here too, and the layout moves the window before it gives it its new size.
    if (std::exchange(m_contentSize, event.GetSize()) != event.GetSize())
        ResizeContent();
    CWidgetEventsTarget::OnSize(event);
}

void CGUISkinWindow::ResizeContent() {
    if (m_background)
        m_background->SetSize(m_contentSize);
    // A cell that already has the size is left alone, which spares a new layout when the cell
    // itself caused the change.
    if (!m_contentCell || m_contentCell->GetSize() == m_contentSize)
        return;
    m_contentCell->SetSize(m_contentSize);
    if (m_contentCell->IsLayoutEnabled())
        m_contentCell->SetPosition(GetPosition(), m_contentCell->GetPosition());
}

void CGUISkinWindow::SetWindowOpacity(double opacity) {
    // The value is stored even without a native window, so that `ReapplyOpacity` can apply it
    // later. The alpha is set again even if the value is unchanged, since `ReapplyOpacity` passes
    // the stored one, but only a real change notifies.
    const double previous = std::exchange(m_windowOpacity, opacity);
    const GUI::NativeWindowHandle window = GetParentNativeWindow();
    if (!window)
        return;
    GUI::OSXGUIUtils::SetWindowAlpha(window, ToWindowAlpha(opacity));
    if (opacity != previous)
        m_windowOpacityChanged.Notify();
}

double CGUISkinWindow::GetWindowOpacity() const {
    const GUI::NativeWindowHandle window = GetParentNativeWindow();
    return window && GUI::OSXGUIUtils::IsWindowOpaque(window) ? 1 : m_windowOpacity;
}

void CGUISkinWindow::OnNativeEvent(const GUI::IEvent& event) {
    CWidgetEventsTarget::OnNativeEvent(event);
    ReapplyOpacity();
}

void CGUISkinWindow::SetRightClickAction(DataModel::Objects::IConstAction* action) {
    m_rightClickAction = action;
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event) {
    // A click with Control held counts as a right click, as is usual on macOS.
    if (event.IsKeyPressed(GUI::kModifierControl))
        OnRightClick(event);
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent&) {
    // The skin's own action takes precedence over the owner's default; with neither, the click
    // does nothing.
    if (Core::ICommand* action = m_rightClickAction ? m_rightClickAction : m_defaultRightClickAction)
        action->Execute();
}

/// A skin that failed to load has only some of its objects, so its values must not replace the kept ones.
void CGUISkinWindow::StoreModelState() const {
    if (m_loaded)
        m_skinData.GetConstSkinModel().GetState(m_modelState);
}

bool CGUISkinWindow::SerializeTo(Serialization::IWriteDataStream& stream) const {
    StoreModelState();
    return WriteModelState(stream, m_modelState);
}

bool CGUISkinWindow::WriteModelState(Serialization::IWriteDataStream& stream, const CModelState& state) {
    const bool versioned = stream.WriteInt("version", kStateVersion);
    // The state is written even if the version could not be, and the answer is true only if both
    // succeeded.
    return stream.WriteObject(kStateItem, state) && versioned;
}

bool CGUISkinWindow::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool incremental = stream.HasChanged();
    // A partial record holds only changes, so the current values of the running skin are fetched
    // first and the record is laid over them.
    if (incremental)
        StoreModelState();
    CModelState state = m_modelState;
    // Without a skin, a value is kept for the model that a later skin may have.
    if (!m_loaded)
        ReadModelState(stream, state);
    else if (CPlacedModelStateReader reader(state, GetSkinModel().GetPersistentObjects());
             !stream.ReadObject(kStateItem, reader) && !incremental)
        state.Clear();
    ApplyModelState(state, incremental);
    return true;
}

bool CGUISkinWindow::ReadModelState(const Serialization::IReadDataStream& stream, CModelState& state) {
    // A missing item in a full record means that all values return to their defaults; in a partial
    // one it means that nothing changed.
    if (!stream.ReadObject(kStateItem, state) && !stream.HasChanged())
        state.Clear();
    return true;
}

void CGUISkinWindow::ApplyModelState(const CModelState& state, bool incremental) {
    m_modelState = state;
    Core::IEventProvider& marked = GetSkinModel().GetSecondStateChangedEvent();
    // The mark listener is away while the values are set, so they do not count as an edit. It
    // returns only for a loaded skin: otherwise `StartSkin` would add it a second time.
    marked.PurgeListener(&m_changeMarkCommand);
    GetSkinModel().SetState(state, incremental);
    if (m_loaded)
        marked.AddListener(&m_changeMarkCommand);
}

void CGUISkinWindow::OnGestureEnd() {
    // Test and reset are one atomic step, because `MarkChanged` may come from any thread. A
    // gesture that changed nothing ends here, without an event or an undo step.
    if (!m_changedInGesture.exchange(false))
        return;
    m_edited.Notify();
    // While the history restores a state, storing one would add an undo step for the undo itself.
    if (m_history && !m_history->IsRestoring())
        m_history->StoreState();
}

} // namespace Quarx::AppEngine
