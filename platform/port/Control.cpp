/*
 * Draws push buttons, check boxes and radio buttons with the primitives of a CGrafPort and follows
 * the mouse over them. Load decodes a resource into settings and hands them to Create, which
 * brings the value into range. Whatever changes the look then goes through Draw, which does
 * nothing while the control is hidden. A control keeps a reference to its port, so the port must
 * outlive it.
 */
#include "platform/port/Control.h"

#include "platform/port/Resources.h"

#include <algorithm>

namespace Quarx::Platform::Port {
namespace {

constexpr RGBColor kFace = {0xEEEE, 0xEEEE, 0xEEEE};
constexpr RGBColor kPressedFace = {0xAAAA, 0xAAAA, 0xAAAA};
constexpr int kBoxSize = 12;
constexpr int kTitleGap = 4;
constexpr size_t kResourceHeaderSize = 22;

// Reads a signed big-endian word: the bytes 0xFF 0xFE give 0xFFFE, which is -2. The caller must
// have checked that at + 1 is within the bytes.
int16_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>(bytes[at] << 8 | bytes[at + 1]);
}

} // namespace

std::unique_ptr<CControl> CControl::Create(CGrafPort& port, SSettings settings) {
    if (!port.GetWindow())
        return nullptr;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a minimum of 5 and a maximum of 2 the value becomes 5.
    settings.value = std::clamp(settings.value, settings.minimum, std::max(settings.minimum, settings.maximum));
    return std::unique_ptr<CControl>(new CControl(port, std::move(settings)));
}

std::unique_ptr<CControl> CControl::Load(CGrafPort& port, int16_t id) {
    const std::optional<std::vector<uint8_t>> bytes = ReadResource(MakeCode("CNTL"), id);
    // The order matters: the first size test makes byte 22, the title's length, readable before
    // the second uses it. A title of 5 characters needs 22 + 1 + 5 = 28 bytes.
    if (!bytes || bytes->size() < kResourceHeaderSize + 1 || bytes->size() < kResourceHeaderSize + 1 + (*bytes)[22])
        return nullptr;
    const std::vector<uint8_t>& data = *bytes;
    SSettings settings;
    settings.bounds = MakeRect(Word(data, 0), Word(data, 2), Word(data, 4), Word(data, 6));
    settings.value = Word(data, 8);
    settings.visible = Word(data, 10) != 0;
    settings.maximum = Word(data, 12);
    settings.minimum = Word(data, 14);
    // A kind out of range becomes the nearest known one: 7 gives a radio button, -1 a push button.
    settings.kind = static_cast<EKind>(std::clamp<int16_t>(Word(data, 16), kPushButton, kRadioButton));
    settings.title.assign(data.begin() + kResourceHeaderSize + 1, data.begin() + kResourceHeaderSize + 1 + data[22]);
    return Create(port, std::move(settings));
}

void CControl::SetValue(int16_t value) {
    m_settings.value = std::clamp(value, m_settings.minimum, std::max(m_settings.minimum, m_settings.maximum));
    if (m_settings.visible)
        Draw();
}

// Draws nothing and leaves the old picture in place, so erasing and redrawing are up to the
// caller.
void CControl::MoveTo(int h, int v) {
    m_settings.bounds = Shifted(m_settings.bounds, h - m_settings.bounds.left, v - m_settings.bounds.top);
}

void CControl::Show() {
    // Must come before Draw, which returns early for a hidden control.
    m_settings.visible = true;
    Draw();
}

void CControl::Draw() {
    if (!m_settings.visible)
        return;
    // Puts back the colours, pattern and clip at every return below. The pen position is not
    // restored, so it stays where the title left it.
    const CPortStateScope saved(m_port);
    const Rect bounds = m_settings.bounds;
    const SFontInfo font = m_port.GetFontInfo();
    // Centres the line of text vertically. For bounds from 0 to 20, an ascent of 10 and a descent
    // of 2 the baseline is 14, and the text spans 4 to 16.
    const int baseline = (bounds.top + bounds.bottom + font.ascent - font.descent) / 2;
    // A back pattern would take precedence over the back colour in the erasing calls below.
    m_port.SetBackPattern(nullptr);
    m_port.SetForeColor(kBlack);

    if (m_settings.kind == kPushButton) {
        m_port.SetBackColor(m_pressed ? kPressedFace : kFace);
        m_port.EraseRect(bounds);
        m_port.FrameRect(bounds);
        m_port.MoveTo((bounds.left + bounds.right - m_port.TextWidth(m_settings.title)) / 2, baseline);
        m_port.DrawText(m_settings.title);
        return;
    }
    const int boxTop = (bounds.top + bounds.bottom - kBoxSize) / 2;
    const Rect box = MakeRect(boxTop, bounds.left, boxTop + kBoxSize, bounds.left + kBoxSize);
    m_port.SetBackColor(m_pressed ? kPressedFace : kWhite);
    const bool on = m_settings.value != 0;
    if (m_settings.kind == kCheckBox) {
        m_port.EraseRect(box);
        m_port.FrameRect(box);
        if (on)
            m_port.PaintRect(Inset(box, 3, 3));
    } else {
        m_port.EraseOval(box);
        m_port.FrameOval(box);
        if (on)
            m_port.PaintOval(Inset(box, 3, 3));
    }
    m_port.MoveTo(box.right + kTitleGap, baseline);
    m_port.DrawText(m_settings.title);
}

// Polls until the button is up and redraws only when the mouse crosses the edge. The last position
// seen while the button was down decides the result, and a button already up gives 0. The value is
// left alone, so switching a check box is up to the caller.
int16_t CControl::Track(Point) {
    bool inside = false;
    while (m_port.StillDown()) {
        inside = m_settings.bounds.Contains(m_port.GetMouse());
        if (inside != m_pressed) {
            m_pressed = inside;
            Draw();
        }
    }
    // Released inside: the control must be drawn once more without its pressed shade.
    if (m_pressed) {
        m_pressed = false;
        Draw();
    }
    return inside ? kInside : 0;
}

} // namespace Quarx::Platform::Port
