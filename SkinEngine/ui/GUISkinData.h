#pragma once

#include "SkinEngine/model/SkinModel.h"
#include "SkinEngine/ui/SkinUI.h"
#include "foundation/core/Connection.h"

#include <list>
#include <vector>

namespace Quarx::AppEngine {

/// The model and the widgets of one loaded skin, or of one item of a collection. After `Clear` it can be filled again.
class CGUISkinData : public virtual ISkinUI {
public:
    /// All three are borrowed by the model. The log may be null.
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                 Core::IMessageLog* log = nullptr);
    ~CGUISkinData() override;

    Core::IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }
    bool IsCaptured() const override { return m_captureCount > 0; }

    /// These nest.
    void Capture() override;
    void Release() override;

    void AddFontFile(const char* path) override { m_fontFiles.emplace_back(path); }
    void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) override;
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) override;
    void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell) override;
    void AddTableRow(Layout::ITableLayoutRow& row) override { m_tableRows.push_back(&row); }
    void AddDisconnectCommand(std::unique_ptr<Core::ICommand> command) override;
    void AddCaptureSource(Core::IConstCapture& source) override;
    void RemoveCaptureSource(Core::IConstCapture& source) override;

    int GetRefreshPriority() const override { return m_refreshPriority; }
    void SetRefreshPriority(int priority) override { m_refreshPriority = priority; }

    const CSkinModel& GetConstSkinModel() const override { return m_model; }
    CSkinModel& GetSkinModel() override { return m_model; }

    void DisconnectAll() override;

    /// Takes the commands that would open this object's native widgets off the list.
    void RemoveWidgetsFrom(ISkinWidgetOpenList& openList) const;

    /// Disconnects and destroys everything. An open gesture ends without an event.
    void Clear();

private:
    struct SCaptureSource {
        const Core::IConstCapture* source = nullptr;
        int openGestures = 0;
        Core::CConnection captured;
        Core::CConnection released;
    };

    CSkinModel m_model;
    int m_refreshPriority = kRefreshDefault;
    std::vector<std::unique_ptr<GUI::IChildCreate>> m_widgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_lightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_layoutCells;
    std::vector<Layout::ITableLayoutRow*> m_tableRows;
    std::vector<Core::CCharString> m_fontFiles;
    std::vector<std::unique_ptr<Core::ICommand>> m_disconnectCommands;
    int m_captureCount = 0;
    mutable Core::CEventProvider m_captureEvent;
    mutable Core::CEventProvider m_releaseEvent;
    std::list<SCaptureSource> m_captureSources;
};

} // namespace Quarx::AppEngine
