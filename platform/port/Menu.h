#pragma once

#include "platform/port/GrafPort.h"

#include <memory>
#include <vector>

namespace Quarx::Platform::Port {

class CCustomMenu;

/// What a menu's definition is asked to do; the fields each message reads and writes are named with it.
struct SMenuMessage {
    enum EMessage : int16_t { kDraw = 0, kSize = 2, kPopUp = 3, kThemeQuery = 7, kFindItem = 10, kHiliteItem = 11 };

    EMessage message = kDraw;
    Rect rect = {};           ///< kDraw: what to draw; kPopUp: out, the menu's place on the screen.
    Point point = {};         ///< kPopUp, kFindItem: on the screen.
    int16_t item = 0;         ///< kPopUp: to place under the point; kFindItem: out; kHiliteItem: the new one.
    int16_t previousItem = 0; ///< kHiliteItem.
    int32_t answer = 0;       ///< kThemeQuery: out.
};

/// The menu's definition; it draws into the current port, whose coordinates are those of the screen.
using MenuDefinition = void (*)(CCustomMenu& menu, SMenuMessage& message);

/// [main] A menu that its definition draws and tracks.
class CCustomMenu {
public:
    CCustomMenu(int16_t id, MenuDefinition definition) : m_id(id), m_definition(definition) {}

    int16_t GetID() const { return m_id; }
    void Send(SMenuMessage& message) { m_definition(*this, message); }

    /// Item 0 stands for the menu itself.
    void SetItemReference(int16_t item, void* reference);
    void* GetItemReference(int16_t item) const;

    void SetSize(int width, int height) { m_size = MakePoint(width, height); }
    int GetWidth() const { return m_size.h; }
    int GetHeight() const { return m_size.v; }

private:
    int16_t m_id;
    MenuDefinition m_definition;
    std::vector<void*> m_references;
    Point m_size;
};

/// Asks the definition for the menu's size.
void CalcMenuSize(CCustomMenu& menu);

/// Menus that a pop-up may show; a menu is found by its id.
void InsertPopUpMenu(CCustomMenu& menu);
void DeleteMenu(int16_t id);
bool IsMenuInserted(int16_t id);

/// Shows the menu at the point on the screen and tracks the mouse of the current port's window until the button is
/// up. Answers the menu id in the high word and the chosen item in the low one, or 0 when none was chosen.
int32_t PopUpMenuSelect(CCustomMenu& menu, Point point, int16_t item);

/// The screen on which the last pop-up was drawn; null before the first.
const CGrafPort* GetMenuScreen();

/// The screens' bounds in global coordinates; seam for tests: `SetDesktopBounds`.
Rect GetDesktopBounds();
void SetDesktopBounds(const Rect& bounds);
std::vector<Rect> GetScreenDevices();

/// The font in which menus are drawn; -1 as the extra space means the font's own.
struct SSystemFont {
    int16_t family = 0;
    int16_t size = 12;
    int16_t extraSpace = -1;

    bool operator==(const SSystemFont&) const = default;
};

SSystemFont GetSystemFont();
void SetSystemFont(const SSystemFont& font);

} // namespace Quarx::Platform::Port
