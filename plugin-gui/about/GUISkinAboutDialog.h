#pragma once

#include "SkinEngine/ui/GUISkinWindow.h"
#include "audio/filter/ProductInfo.h"
#include "gui/Window.h"

namespace Quarx::AppEngine {

/// [main] A panel whose whole content is a skin, and which takes that skin's size. The skin is given the product's
/// texts as variables and the action "CloseWindow". Creating the window fails when the skin does.
class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    explicit CGUISkinAboutDialog(const char* skinPath);

    /// Both are due before the window is created.
    void SetProductInfo(const DataModel::Objects::IConstProductInfo& info) { m_productInfo = info; }
    void SetSkinVariable(const char* name, const char* value);

    bool Create(GUI::NativeWindowHandle owner) override { return CreateNativePanel(owner); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;

private:
    void PublishToSkin();
    void OnSkinSizeChanged();

    Core::CCharString m_skinPath;
    DataModel::Objects::CProductInfo m_productInfo;
    CGUISkinWindow m_skinWindow;
    Core::CConnection m_skinSizeChanged;
};

} // namespace Quarx::AppEngine
