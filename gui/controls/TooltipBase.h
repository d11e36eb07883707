#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Value.h"
#include "foundation/geometry/RGBColor.h"
#include "gui/NativeHandles.h"
#include "gui/SystemObject.h"
#include "platform/ui/ToolTip.h"
#include "platform/ui/Values.h"

namespace Quarx::Graphics {
class IFont;
}

namespace Quarx::GUI::Widgets {

/// [main] The system's tooltip over one widget, with the text that its source has at the moment of showing. Attach it
/// once the widget, or the light widget's host, has its view. The widget may be destroyed first.
class CTooltipBase : public virtual IChildCreate {
public:
    /// The source must outlive the tooltip. The system has no balloon style.
    explicit CTooltipBase(const Core::TIConstValue<const char*>* textSource, bool balloon = false);
    ~CTooltipBase() override;
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;

    /// Each leaves the previous widget.
    bool CreateForLightWidget(ILightWidget& parent) override;
    bool CreateForWidget(IWidget& parent) override;
    bool CreateForWindow(IWindow& parent) override;

    /// Keeps a copy, which the system does not use.
    void SetFont(const Graphics::IFont& font);
    Graphics::IFont* GetFont() const { return m_font.get(); }

    // The look and the timing are the system's on this platform.
    void SetBackgroundColor(const Graphics::CRGBColor&) {}
    void SetTextColor(const Graphics::CRGBColor&) {}
    Graphics::CRGBColor GetBackgroundColor() const { return {}; }
    Graphics::CRGBColor GetTextColor() const { return {}; }
    void SetDelay(int /*milliseconds*/) {}
    void SetShowTime(int /*milliseconds*/) {}
    void SetShowOnClick(bool) {}

private:
    static NativeObjectHandle OnTextRequest(NativeObjectHandle owner, NativeSelector, NativeObjectHandle view,
                                            Platform::UIPoint point);

    void Attach(IWidget* widget, ILightWidget* lightWidget);
    void Detach();
    void Reattach();
    void RemoveArea();
    /// The point is in the coordinates of the view that holds the area.
    bool IsShownAt(const Core::C2DPoint& point) const;

    const Core::TIConstValue<const char*>* m_textSource;
    std::unique_ptr<Graphics::IFont> m_font;
    /// One of the two at most, and valid until the watcher expires.
    IWidget* m_widget = nullptr;
    ILightWidget* m_lightWidget = nullptr;
    Core::CLifetime::Watcher m_widgetLifetime;
    Platform::TRef<Platform::CObject> m_owner;
    Platform::TRef<Platform::CToolTipArea> m_area;
    Platform::TRef<Platform::CString> m_lastText;
    std::vector<Core::CConnection> m_geometryConnections;
};

} // namespace Quarx::GUI::Widgets
