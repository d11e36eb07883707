#pragma once

#include "graphics/drawers/2DEmptyGraphics.h"
#include "widgets/input/MouseCoordinatesMouseControl.h"
#include "widgets/input/ScratchPadControls.h"
#include "widgets/looks/ImageJoystickGraphics.h"

// The parameters of a pad are borrowed and never null; each control's `Connect` exchanges one.

namespace Quarx::DataModel::GUIWidgets {

/// An invisible area that sets two parameters to where the pointer hovers, without a gesture.
class CGUIParamMouseCoordinates : public GUI::CLightWidget {
public:
    CGUIParamMouseCoordinates(ICaptureParam* x, ICaptureParam* y);
    ~CGUIParamMouseCoordinates() override { DisconnectGraphics(); }

    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }
    GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouse; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Graphics::C2DEmptyGraphics m_graphics;
    CMouseCoordinatesMouseControl m_mouse;
};

/// A widget on which drags, the wheel and keys move three parameters. It takes the focus under the pointer.
class CXYZPad : public GUI::CLightWidget {
public:
    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }

    /// For the mouse and the keys alike: see `CScratchPadAxes`.
    void SetXPixelRange(int pixels) { Configure(&CScratchPadAxes::SetXPixelRange, pixels); }
    void SetYPixelRange(int pixels) { Configure(&CScratchPadAxes::SetYPixelRange, pixels); }
    void SetZPixelRange(int pixels) { Configure(&CScratchPadAxes::SetZPixelRange, pixels); }
    void SetFineEditEnabled(bool enabled) { Configure(&CScratchPadAxes::SetFineEditEnabled, enabled); }
    /// Off, neither the wheel nor a key changes z.
    void SetZEnabled(bool enabled) { Configure(&CScratchPadAxes::SetZEnabled, enabled); }
    int GetXPixelRange() const { return m_mouse.GetXPixelRange(); }
    int GetYPixelRange() const { return m_mouse.GetYPixelRange(); }
    int GetZPixelRange() const { return m_mouse.GetZPixelRange(); }

    CScratchPadMouseControl& GetUserMouseTarget() override { return m_mouse; }
    CScratchPadKeyboardControl& GetUserKeyboardTarget() override { return m_keyboard; }

protected:
    CXYZPad(ICaptureParam* x, ICaptureParam* y, ICaptureParam* z);

private:
    template <class T>
    void Configure(void (CScratchPadAxes::*setter)(T), T value) {
        (m_mouse.*setter)(value);
        (m_keyboard.*setter)(value);
    }

    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    CScratchPadMouseControl m_mouse;
    CScratchPadKeyboardControl m_keyboard;
};

/// An invisible pad.
class CParamScratchPad : public CXYZPad {
public:
    CParamScratchPad(ICaptureParam* x, ICaptureParam* y, ICaptureParam* z) : CXYZPad(x, y, z) { ConnectGraphics(); }
    ~CParamScratchPad() override { DisconnectGraphics(); }

    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_graphics; }

private:
    Graphics::C2DEmptyGraphics m_graphics;
};

/// A pad that is moved by its handle. The pixel ranges of x and y follow its size, so the handle follows the pointer.
class CGUIImageParamJoystick : public CXYZPad {
public:
    CGUIImageParamJoystick(ICaptureParam* x, ICaptureParam* y, ICaptureParam* z);
    ~CGUIImageParamJoystick() override { DisconnectGraphics(); }

    /// Without z, neither the wheel nor a key changes that parameter, and no value can be typed for it.
    void SetZEnabled(bool enabled);

    CPushableWidgetState& GetPushableState() { return m_state; }
    CImageJoystickGraphics& GetGraphics() override { return m_graphics; }

private:
    void UpdateDragArea();

    CPushableWidgetState m_state{*this};
    CImageJoystickGraphics m_graphics{m_state, GetXControl(), GetYControl()};
    Core::CConnection m_sizeListener{m_graphics.GetSizeChangedEvent(), [this] { UpdateDragArea(); }};
    Core::CConnection m_marginsListener{m_graphics.GetMarginsChangedEvent(), [this] { UpdateDragArea(); }};
    Core::CConnection m_dragListener;
};

} // namespace Quarx::DataModel::GUIWidgets
