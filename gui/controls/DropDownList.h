#pragma once

#include "gui/Widget.h"

namespace Quarx::Graphics {
class IFont;
}

namespace Quarx::Platform {
class CPopUpButton;
}

/// Hears of a user's choice in a drop-down list, in this order.
class IDropDownListEventsHandler {
public:
    virtual ~IDropDownListEventsHandler() = default;

    virtual void OnBeginSelectionChange() = 0;
    virtual void OnSelectionChanged(int index) = 0;
    virtual void OnEndSelectionChange() = 0;
};

namespace Quarx::GUI::Widgets {

/// [main] The system's pop-up list. The items live in the view: add them after it was created.
class CDropDownListWidgetBase : public CWidget {
public:
    ~CDropDownListWidgetBase() override;

    /// The text is UTF-8 or null. Answers the item's index, or -1 without a view.
    int AddItem(const char* text);
    /// Answers the index that it was given.
    int InsertItem(int index, const char* text);
    void RemoveItem(int index);
    void RemoveAllItems();
    int GetItemCount() const;

    /// Tells nobody.
    void SelectItem(int index);
    /// -1 for none, but 0 without a view.
    int GetSelectedIndex() const;

    /// Keeps a copy.
    void SetFont(const Graphics::IFont& font);
    /// That copy, or null.
    Graphics::IFont* GetFont() const { return m_font.get(); }
    /// The open list sizes itself on this platform. Answers the count.
    int SetVisibleItemCount(int count, int /*textLength*/) { return count; }

protected:
    CDropDownListWidgetBase();

    virtual IDropDownListEventsHandler& GetListEventsHandler() = 0;

    bool DoCreateForWidget(IWidget& parent) override;
    void UnlinkFromView() override;

private:
    Platform::CPopUpButton* GetNativeButton() const;
    void HandleChoice(int index);

    Core::TArgCommand<CDropDownListWidgetBase, int> m_itemCommand{this, &CDropDownListWidgetBase::HandleChoice};
    Platform::TRef<Platform::CObject> m_itemTarget;
    std::unique_ptr<Graphics::IFont> m_font;
};

/// A drop-down list that is bound to nothing.
class CDropDownList : public CDropDownListWidgetBase {
public:
    /// Fired for every choice of the user's; listeners ask for the selected index.
    Core::IEventProvider& GetSelectionChangedEvent() { return m_handler.selectionChanged; }

protected:
    IDropDownListEventsHandler& GetListEventsHandler() override { return m_handler; }

private:
    struct CDropDownListEventsHandler : IDropDownListEventsHandler {
        void OnBeginSelectionChange() override {}
        void OnSelectionChanged(int) override { selectionChanged.Notify(); }
        void OnEndSelectionChange() override {}

        Core::CEventProvider selectionChanged;
    };

    CDropDownListEventsHandler m_handler;
};

} // namespace Quarx::GUI::Widgets
