/*
 * Runs pop-up menus by sending messages to the menu's definition, which does the measuring,
 * drawing and hit testing. PopUpMenuSelect makes an off-window port as large as the desktop the
 * current one, and screenWindow feeds that port the mouse of the caller's window in screen
 * coordinates. The desktop, the system font, the inserted ids and the menu port are shared by the
 * functions here without a lock.
 */
#include "platform/port/Menu.h"

#include <algorithm>

namespace Quarx::Platform::Port {
namespace {

// In the order top, left, bottom, right: 1024 wide and 768 high.
constexpr Rect kDefaultDesktop = {0, 0, 768, 1024};

Rect desktop = kDefaultDesktop;
SSystemFont systemFont;
std::vector<int16_t> insertedMenus;
std::unique_ptr<CGrafPort> menuScreen;

/// The screen seen through the window whose mouse a pop-up follows.
class CScreenWindow : public IPortWindow {
public:
    explicit CScreenWindow(IPortWindow* source) : m_source(source) {}

    void SetSource(IPortWindow* source) { m_source = source; }

    void* GetNativeWindow() override { return nullptr; }
    Point GetScreenPosition() override { return {}; }
    void Invalidate(const Rect&) override {}
    // Without a source the button counts as up, which ends a tracking loop.
    bool IsMouseStillDown() override { return m_source && m_source->IsMouseStillDown(); }

    Point GetMousePosition() override {
        if (!m_source)
            return {};
        const Point window = m_source->GetScreenPosition();
        const Point mouse = m_source->GetMousePosition();
        // A window at h 100 with the mouse at h 10 inside it gives h 110 on the screen.
        return MakePoint(window.h + mouse.h, window.v + mouse.v);
    }

private:
    IPortWindow* m_source;
};

CScreenWindow screenWindow(nullptr);

} // namespace

void CCustomMenu::SetItemReference(int16_t item, void* reference) {
    if (item < 0)
        return;
    if (static_cast<size_t>(item) >= m_references.size())
        m_references.resize(item + 1);
    m_references[item] = reference;
}

void* CCustomMenu::GetItemReference(int16_t item) const {
    return item >= 0 && static_cast<size_t>(item) < m_references.size() ? m_references[item] : nullptr;
}

void CalcMenuSize(CCustomMenu& menu) {
    SMenuMessage message = {.message = SMenuMessage::kSize};
    menu.Send(message);
}

void InsertPopUpMenu(CCustomMenu& menu) {
    if (!IsMenuInserted(menu.GetID()))
        insertedMenus.push_back(menu.GetID());
}

void DeleteMenu(int16_t id) {
    std::erase(insertedMenus, id);
}

bool IsMenuInserted(int16_t id) {
    return std::ranges::find(insertedMenus, id) != insertedMenus.end();
}

int32_t PopUpMenuSelect(CCustomMenu& menu, Point point, int16_t item) {
    CGrafPort* const previous = CGrafPort::GetCurrent();
    if (!previous || !previous->GetWindow())
        return 0;
    screenWindow.SetSource(previous->GetWindow());
    // The port is kept between calls and replaced when the desktop's size has changed; a pointer
    // from GetMenuScreen ends with the old port.
    if (!menuScreen || menuScreen->GetBounds() != MakeRect(0, 0, desktop.bottom, desktop.right))
        menuScreen = std::make_unique<CGrafPort>(desktop.right, desktop.bottom, &screenWindow);

    // Sent before drawing, because the definition answers with the rectangle that kDraw then
    // needs.
    SMenuMessage placement = {.message = SMenuMessage::kPopUp, .point = point, .item = item};
    menu.Send(placement);
    CGrafPort::SetCurrent(menuScreen.get());
    SMenuMessage draw = {.message = SMenuMessage::kDraw, .rect = placement.rect};
    menu.Send(draw);

    int16_t hilited = 0;
    while (screenWindow.IsMouseStillDown()) {
        // Set again on each pass, in case a call during the last one made another port current.
        CGrafPort::SetCurrent(menuScreen.get());
        SMenuMessage find = {.message = SMenuMessage::kFindItem, .point = screenWindow.GetMousePosition()};
        menu.Send(find);
        // Redraws on a change alone, and passes the old item along so that the definition can
        // unhighlight it.
        if (find.item != hilited) {
            SMenuMessage hilite = {.message = SMenuMessage::kHiliteItem, .item = find.item, .previousItem = hilited};
            menu.Send(hilite);
            hilited = find.item;
        }
    }
    CGrafPort::SetCurrent(previous);
    // The caller's window may go away after this call, so its pointer is not kept.
    screenWindow.SetSource(nullptr);
    // Menu 128 with item 3 gives 0x00800003.
    return hilited > 0 ? static_cast<int32_t>(menu.GetID()) << 16 | hilited : 0;
}

const CGrafPort* GetMenuScreen() {
    return menuScreen.get();
}

Rect GetDesktopBounds() {
    return desktop;
}

void SetDesktopBounds(const Rect& bounds) {
    desktop = bounds;
}

std::vector<Rect> GetScreenDevices() {
    return {desktop};
}

SSystemFont GetSystemFont() {
    return systemFont;
}

void SetSystemFont(const SSystemFont& font) {
    systemFont = font;
}

} // namespace Quarx::Platform::Port
