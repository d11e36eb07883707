#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Quarx::Platform {
class CWindow;
}

/// [main] Stands in for the user of the display, for tests: its input passes through the X server like a real mouse's
/// or keyboard's, and it sees the pixels that the server shows. Positions are screen pixels from the top-left corner.
/// Input is only queued; `Settle` lets it arrive. There must be a display.
namespace Quarx::Platform::Robot {

/// Screen pixels, from the top-left corner of the screen.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class EButton { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };

void MovePointer(int x, int y);
void SetButton(EButton button, bool down);
/// Whether the next presses count on from the previous one, in place of the time between them deciding.
void SetClicksCombine(bool combine);

/// The key is named as X names it: "a", "Return", "Shift_L". False when the keyboard has none such.
bool SetKey(const char* name, bool down);
/// Presses and releases the key of a character, with Shift where it needs that. False when the keyboard has none.
bool TypeCharacter(char32_t character);

/// A window of another program on the display.
struct ForeignWindow {
    unsigned long id = 0;
    ScreenRect frame;
    /// A menu, a tooltip or another window that the window manager leaves alone.
    bool popup = false;
};

/// The shown windows of the program with this process id, from the back to the front.
std::vector<ForeignWindow> FindWindowsOfProcess(int processId);

/// What a window manager does for its close button, and for a drag of the title bar.
void RequestClose(CWindow& window);
void RequestClose(unsigned long windowId);
void DragWindow(CWindow& window, int x, int y);

/// Runs the loop until all input has arrived and every window has been laid out and painted.
void Settle();

/// Where the tooltip is that the screen shows now, if there is one.
std::optional<ScreenRect> FindShownToolTip();

/// 0xRRGGBB, row after row. What lies outside the screen is black.
std::vector<uint32_t> ReadScreen(int x, int y, int width, int height);

} // namespace Quarx::Platform::Robot
