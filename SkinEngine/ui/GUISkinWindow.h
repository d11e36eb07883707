#pragma once

#include "SkinEngine/model/ModelState.h"
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/GUISkinData.h"
#include "SkinEngine/ui/SkinRunLog.h"
#include "SkinEngine/ui/SkinUIFactory.h"
#include "SkinEngine/ui/SkinWindow.h"
#include "foundation/system/AsyncCommand.h"
#include "foundation/system/MemMessageLog.h"
#include "foundation/system/ThreadInvokerSerializer.h"
#include "foundation/system/ThreadedTimer.h"
#include "foundation/system/TimerSerializer.h"

#include "gui/CustomWidget.h"
#include "gui/input/MouseTarget.h"
#include "gui/input/WidgetEventsTarget.h"
#include <utility>

#include <atomic>
#include <utility>

namespace Quarx::Serialization {
class IHistoryManager;
}

namespace Quarx::AppEngine {

/// [main] The native widget that shows one skin. The skin is built when the view is created and torn down with it; its
/// persistent values are kept in between.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget {
public:
    CGUISkinWindow();
    ~CGUISkinWindow() override;

    // Loading

    /// The first pass alone. Answers the names that the skin refers to, so that the owner can register those of its
    /// objects before `ShowSkin`; null after an error.
    ISkinModelExposure* PreParseSkin(const char* path);

    /// Creates the view and builds the skin in it. After any error there is no view, and the answer is false.
    bool ShowSkin(GUI::IWidget& parent, const char* path, bool visible);

    /// Destroys what the skin built and what the owner registered. Destroying the view does so too.
    void UnloadSkin();

    /// Whether a pass ends with an alert of its messages; on at first.
    void SetReportMessages(bool report) { m_reportMessages = report; }

    bool IsLoaded() const override { return m_loaded; }
    Core::IEventProvider& GetLoadedChangedEvent() const override { return m_loadedChanged; }

    // What the skin says of itself. The texts are never null.

    void SetAuthor(const char* author) override { m_author = author; }
    void SetComment(const char* comment) override { m_comment = comment; }
    void SetName(const char* name) override { m_name = name; }
    void SetLanguageVersion(const char* version) override { m_languageVersion = version; }
    void SetEngineVersion(const char* version) override { m_engineVersion = version; }
    const char* GetAuthor() const { return m_author; }
    const char* GetComment() const { return m_comment; }
    const char* GetName() const { return m_name; }
    const char* GetLanguageVersion() const { return m_languageVersion; }
    const char* GetEngineVersion() const { return m_engineVersion; }

    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    void SetRefreshPriority(int priority) override;
    void SetContentCell(Layout::ILayoutCell* cell) override;
    /// Cut by `LimitEditorSize`, whoever asks: the skin, its scripts or the host.
    void SetSize(const Core::C2DSize& size) override;
    std::optional<Core::C2DSize> TakeCutSize() override { return std::exchange(m_cutSize, std::nullopt); }
    Layout::ILayoutCell* GetContentCell() const { return m_contentCell; }
    void SetBackgroundGraphics(std::unique_ptr<Graphics::I2DGraphics> graphics) override;
    void SetRightClickAction(DataModel::Objects::IConstAction* action) override;

    /// Even at 0 the window stays faintly visible. Without a native window the value is only stored.
    void SetWindowOpacity(double opacity) override;
    double GetWindowOpacity() const override;
    Core::IEventProvider& GetWindowOpacityChangedEvent() const { return m_windowOpacityChanged; }
    void ReapplyOpacity() { SetWindowOpacity(m_windowOpacity); }

    // The persistent values

    /// Writes "version" and "state": the values of the loaded skin, or else those that are kept for the next one.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    /// [any] The same format for a record of the caller's.
    static bool WriteModelState(Serialization::IWriteDataStream& stream, const CModelState& state);
    static bool ReadModelState(const Serialization::IReadDataStream& stream, CModelState& state);

    /// Applies the record, which counts as no edit, and keeps it for the next load. Unless it is `incremental`,
    /// the values that it lacks return to their defaults.
    void ApplyModelState(const CModelState& state, bool incremental);

    /// Fires on the UI thread, some time after a persistent value has changed.
    Core::IEventProvider& GetStateChangedEvent() const { return m_stateChanged; }

    /// Fires at the end of a gesture that changed a marked value, before the undo step is taken.
    Core::IEventProvider& GetEditedEvent() const { return m_edited; }

    /// [any]
    void PostStateChanged() { m_refreshCommand.Execute(); }
    void MarkChanged() { m_changedInGesture = true; }

    /// The same two as listeners for the owner's events.
    Core::ICommand& GetRefreshCommand() { return m_refreshCommand; }
    Core::ICommand& GetChangeMarkCommand() { return m_changeMarkCommand; }

    // For the owner

    /// Both are borrowed and may be null.
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_history = history; }
    void SetDefaultRightClickAction(Core::ICommand* action) { m_defaultRightClickAction = action; }

    CGUISkinData& GetSkinUI() override { return m_skinData; }
    const CGUISkinData& GetConstSkinUI() const override { return m_skinData; }
    CSkinModel& GetSkinModel() { return m_skinData.GetSkinModel(); }
    CSkinUIFactory& GetUIFactory() { return m_factory; }
    CSkinModelFactory& GetModelFactory() { return m_factory.GetModelFactory(); }
    CoreUtilities::CMemMessageLog& GetMessageLog() { return m_log; }

    /// The one timer that all clocks of the skin share. It ticks on the UI thread.
    System::CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }

    // The widget

    Graphics::I2DGraphics* GetGraphics() const override { return m_background.get(); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }

    using CCustomWidget::OnCreate;
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;
    void OnSize(const GUI::ISizeEvent& event) override;
    void OnNativeEvent(const GUI::IEvent& event) override;
    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnRightClick(const GUI::IMouseEvent& event) override;

private:
    bool LoadSkin();
    void PublishToModel();
    bool ReportPass();
    void StartSkin();
    void SetLoaded(bool loaded);
    void ResizeContent();
    void StoreModelState() const;
    void NotifyStateChanged() { m_stateChanged.Notify(); }
    void OnGestureBegin() { m_changedInGesture = false; }
    void OnGestureEnd();

    CSkinRunLog m_log;
    Core::CCharString m_skinPath;
    Core::CCharString m_author;
    Core::CCharString m_name;
    Core::CCharString m_comment;
    Core::CCharString m_languageVersion;
    Core::CCharString m_engineVersion;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_reportMessages = true;
    bool m_loaded = false;
    std::atomic<bool> m_changedInGesture = false;
    double m_windowOpacity = 1;

    Layout::ILayoutCell* m_contentCell = nullptr;
    Core::C2DSize m_contentSize;
    std::optional<Core::C2DSize> m_cutSize;
    std::unique_ptr<Graphics::I2DGraphics> m_background;
    Serialization::IHistoryManager* m_history = nullptr;
    Core::ICommand* m_rightClickAction = nullptr;
    Core::ICommand* m_defaultRightClickAction = nullptr;
    mutable CModelState m_modelState;

    mutable Core::CEventProvider m_loadedChanged;
    mutable Core::CEventProvider m_stateChanged;
    mutable Core::CEventProvider m_windowOpacityChanged;
    mutable Core::CEventProvider m_edited;
    System::TAsyncCommand<CGUISkinWindow> m_refreshCommand;
    Core::TCommand<CGUISkinWindow> m_changeMarkCommand{this, &CGUISkinWindow::MarkChanged};

    System::CThreadedTimer m_threadedTimer;
    System::CTimerSerializer m_timerSerializer;
    System::CThreadInvokerSerializer m_modelThread;
    CGUISkinData m_skinData;
    CSkinParser m_parser;
    CSkinUIFactory m_factory;
    Core::CConnection m_gestureBegan;
    Core::CConnection m_gestureEnded;
};

} // namespace Quarx::AppEngine
