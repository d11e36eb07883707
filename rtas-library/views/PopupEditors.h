#pragma once

#include "platform/port/Menu.h"
#include "rtas-library/views/ControlView.h"

#include <array>

class CDialogView;

/// What both pop-ups keep of their menu on the screen, in global coordinates.
struct SMenuPlace {
    static constexpr uint16_t kBottomBand = 1;
    static constexpr uint16_t kTopBand = 2;
    static constexpr uint16_t kRightBand = 4;
    static constexpr uint16_t kLeftBand = 8;
    static constexpr int kBandSize = 12;

    Rect items;   ///< Where all items lie; it moves when the menu scrolls.
    Rect area;    ///< The visible rectangle less its scroll bands.
    Rect visible; ///< The menu's rectangle on the screen.
    uint16_t bands = 0;

    /// Takes the bands off the visible rectangle where the items reach beyond it.
    void ComputeBands();

    /// Erases each band that meets the rectangle and points a black triangle outwards in it.
    void DrawBands(CGrafPort& port, const Rect& update) const;

    /// The distance to scroll for a point; zero when none.
    Point GetScrollFor(Point point) const;
};

/// Serves the messages that the pop-ups answer alike, and leaves the others to the editor of the menu.
template <class Editor>
void ServeMenu(Quarx::Platform::Port::CCustomMenu& menu, Quarx::Platform::Port::SMenuMessage& message) {
    using Quarx::Platform::Port::SMenuMessage;
    auto* editor = static_cast<Editor*>(menu.GetItemReference(0));
    if (!editor)
        return;
    if (message.message == SMenuMessage::kDraw) {
        editor->DrawMenu(message.rect);
    } else if (message.message == SMenuMessage::kPopUp) {
        editor->PlaceMenu(message.point);
        message.rect = editor->GetMenuPlace().visible;
    } else {
        editor->AnswerMenu(menu, message);
    }
}

/// Shows the text of a stepped control's value and chooses a step from a pop-up menu of their texts.
class CTextPopupControlEditor : public CControlEditor {
public:
    static constexpr int16_t kMenuID = 1000;

    ~CTextPopupControlEditor() override;

    void FinishCreate() override;
    void TrackClick(const EventRecord& event, bool synthetic) override;
    void ValueChanged() override;
    void ValueChangedQuietly() override;

    virtual Rect GetBoxRect() const;
    virtual RGBColor GetTextColor() const { return GetForeColor(); }
    virtual void DrawItem(int16_t item, const Rect& rect, bool closed);
    virtual void GetMenuSize(int* height, int* width);
    virtual Rect GetMenuRect(Point point);
    virtual void DrawItemHilited(int16_t item, const Rect& rect);
    virtual void GetItemSize(int16_t item, int* width, int* height);
    virtual bool AutoScroll(Point point);
    virtual void ScrollMenu(int dh, int dv, bool slow);

    /// The bounds the menu must fit; the desktop's when empty.
    void SetScreenBounds(const Rect& bounds) { m_screenBounds = bounds; }
    const SMenuPlace& GetMenuPlace() const { return m_place; }
    Quarx::Platform::Port::CCustomMenu* GetMenu() const { return m_menu.get(); }

    static void TextPopupMenuProc(Quarx::Platform::Port::CCustomMenu& menu,
                                  Quarx::Platform::Port::SMenuMessage& message);

protected:
    void DrawSelf(const Rect& rect) override;

private:
    template <class Editor>
    friend void ServeMenu(Quarx::Platform::Port::CCustomMenu&, Quarx::Platform::Port::SMenuMessage&);

    void AnswerMenu(Quarx::Platform::Port::CCustomMenu& menu, Quarx::Platform::Port::SMenuMessage& message);
    std::string GetItemText(int16_t item, int32_t maxLength) const;
    Rect GetItemRect(int16_t item) const;
    void PlaceMenu(Point point);
    void DrawMenu(const Rect& update);
    int16_t FindItem(Point point);
    void HiliteMenuItem(int16_t previous, int16_t item);

    int16_t m_shownIndex = -1;
    int16_t m_font = 3;
    int16_t m_size = 9;
    int16_t m_face = 0;
    int32_t m_justification = 0;
    int16_t m_itemHeight = 0;
    SMenuPlace m_place;
    Rect m_screenBounds;
    bool m_scrolling = false;
    std::unique_ptr<Quarx::Platform::Port::CCustomMenu> m_menu;
};

/// Its sub-views are the steps of the control; the chosen one is hilited.
class CRadioGroupControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool synthetic) override;

    /// Reads texts, of which "EnableHighlight" frames the group in the host's highlight colour.
    void ReadDescription(CDescriptionTree& description) override;
    void ValueChanged() override;
    void ValueChangedQuietly() override { ValueChanged(); }
    Point GetHotPoint() const override;

    CPlugInView* GetSelectedView() const { return m_selected; }

protected:
    void DrawSelf(const Rect& rect) override;

private:
    CPlugInView* GetSubviewAt(int32_t index) const;

    CPlugInView* m_selected = nullptr;
    bool m_frameOption = false;
    bool m_frameDrawn = false;
};

/// A hot area whose pop-up menu shows a tree of views made from a dialog resource. Up to four editors in it change
/// the pop-up's control while it is open.
class CViewPopupControlEditor : public CControlEditor {
public:
    static constexpr int16_t kMenuID = 1000;
    static constexpr size_t kMaxLinkedEditors = 4;

    CViewPopupControlEditor();
    ~CViewPopupControlEditor() override;

    void FinishCreate() override;
    void TrackClick(const EventRecord& event, bool synthetic) override;

    /// Reads the dialog id and the ids of the linked editors.
    void ReadDescription(CDescriptionTree& description) override;

    virtual void GetContentSize(int* height, int* width) const;
    virtual Rect GetMenuRect(Point point);
    virtual bool AutoScroll(Point point);
    virtual void ScrollMenu(int dh, int dv);

    CDialogView* GetContentView() const { return m_content.get(); }
    CControlEditor* GetLinkedEditor(size_t index) const { return m_linked[index]; }
    const SMenuPlace& GetMenuPlace() const { return m_place; }

    static void ViewPopupMenuProc(Quarx::Platform::Port::CCustomMenu& menu,
                                  Quarx::Platform::Port::SMenuMessage& message);

protected:
    void Build() override;
    void DrawSelf(const Rect& rect) override { EraseBackground(rect); }

private:
    template <class Editor>
    friend void ServeMenu(Quarx::Platform::Port::CCustomMenu&, Quarx::Platform::Port::SMenuMessage&);

    void AnswerMenu(Quarx::Platform::Port::CCustomMenu& menu, Quarx::Platform::Port::SMenuMessage& message);
    void PlaceMenu(Point point);
    void DrawMenu(const Rect& update);
    void ForwardClick(Point point);

    int16_t m_font = 3;
    int16_t m_size = 9;
    SMenuPlace m_place;
    std::unique_ptr<CDialogView> m_content;
    std::array<CControlEditor*, kMaxLinkedEditors> m_linked = {};
    std::unique_ptr<Quarx::Platform::Port::CCustomMenu> m_menu;
    int16_t m_dialogID = 0;
    std::array<FourCharCode, kMaxLinkedEditors> m_linkedIDs;
};
