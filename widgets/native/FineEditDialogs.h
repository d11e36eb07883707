#pragma once

#include "gui/Window.h"
#include "widgets/native/GUISysParamWidgets.h"
#include "widgets/native/GUISysStringWidgets.h"

namespace Quarx::DataModel::GUIWidgets {

/// [main] A small panel with one text field, for typing an exact value. All its life on the screen is one gesture. It
/// closes on Return, on Escape and when it loses the keyboard; only Escape drops what was typed and not yet written.
/// The opener owns it, and may delete it at any time.
class CFineEditDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    /// Creates the panel with its top-left corner at the point and gives it the keyboard. The owner may be null.
    bool OpenAt(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint);
    /// The same, but with the panel's centre at the point.
    bool OpenOver(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint);
    /// The panel takes the field's size when it is created.
    void SetEditWidth(int width);
    virtual GUI::Widgets::CTextEditBoxBase& GetEditBox() = 0;

    bool Create(GUI::NativeWindowHandle owner) override { return CreateAsPanel(owner); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;

protected:
    explicit CFineEditDialog(Core::ICapture& gesture);

    virtual const char* GetValueName() const = 0;
    /// Closes without writing. A subclass's destructor calls this, while its edit box still exists.
    void Cancel();

    void HandleNativeEvent(const GUI::Private::COSXNativeNSEvent& event) override;

private:
    bool Open(GUI::NativeWindowHandle owner, const Core::C2DPoint& screenPoint, bool centered);
    void CloseLaterUnlessKey();

    Core::ICapture& m_gesture;
    std::vector<Core::CConnection> m_closingConnections;
};

/// Edits the parameter of a widget's control, also after that was connected to another.
class CGUISysParamFineEditDialog : public CFineEditDialog {
public:
    /// The control must outlive the dialog.
    explicit CGUISysParamFineEditDialog(Controls::IParamControl* control);
    ~CGUISysParamFineEditDialog() override { Cancel(); }

    CGUISysParamTextEditBox& GetEditBox() override { return m_editBox; }

private:
    const char* GetValueName() const override { return m_control.GetParamInfo().GetName(); }

    Controls::IParamControl& m_control;
    CGUISysParamTextEditBox m_editBox;
    Core::CConnection m_rebindConnection;
};

/// Edits a string, which it writes on every keystroke.
class CGUISysStringFineEditDialog : public CFineEditDialog {
public:
    /// The string must outlive the dialog.
    explicit CGUISysStringFineEditDialog(ICaptureString* string)
        : CFineEditDialog(*string), m_string(*string), m_editBox(string) {}
    ~CGUISysStringFineEditDialog() override { Cancel(); }

    CGUISysStringEditBox& GetEditBox() override { return m_editBox; }

private:
    const char* GetValueName() const override { return m_string.GetInfo().GetName(); }

    ICaptureString& m_string;
    CGUISysStringEditBox m_editBox;
};

} // namespace Quarx::DataModel::GUIWidgets
