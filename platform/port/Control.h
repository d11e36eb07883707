#pragma once

#include "platform/port/GrafPort.h"

#include <memory>
#include <string>

namespace Quarx::Platform::Port {

/// [main] A standard control in a port: a push button, a check box or a radio button.
class CControl {
public:
    enum EKind : int16_t { kPushButton, kCheckBox, kRadioButton };

    /// The part code of a click that ended inside.
    static constexpr int16_t kInside = 10;

    struct SSettings {
        Rect bounds;
        std::string title;
        bool visible = false;
        int16_t value = 0;
        int16_t minimum = 0;
        int16_t maximum = 1;
        EKind kind = kPushButton;
        void* reference = nullptr;
    };

    /// Null when the port has no window to put it in.
    static std::unique_ptr<CControl> Create(CGrafPort& port, SSettings settings);

    /// From the 'CNTL' resource of the current file: the bounds (top, left, bottom, right), the value, visibility,
    /// maximum, minimum and kind as big-endian 16-bit words, 4 bytes of reference, and a length-prefixed title.
    /// Null when it is missing or malformed.
    static std::unique_ptr<CControl> Load(CGrafPort& port, int16_t id);

    const SSettings& GetSettings() const { return m_settings; }
    Rect GetBounds() const { return m_settings.bounds; }
    void SetValue(int16_t value);

    /// Keeps the size.
    void MoveTo(int h, int v);

    void Show();
    void Draw();

    /// Follows the mouse while the button is down, pressed while it is inside. The part code of where it was released,
    /// 0 outside.
    int16_t Track(Point start);

private:
    CControl(CGrafPort& port, SSettings settings) : m_port(port), m_settings(std::move(settings)) {}

    CGrafPort& m_port;
    SSettings m_settings;
    bool m_pressed = false;
};

} // namespace Quarx::Platform::Port
