#pragma once

#include "rtas-library/views/CustomView.h"

class CScrollControlView;

/// Builds its sub-views from a dialog item list, one a item, and scrolls them. Item rectangles are relative to the
/// list's frame.
class CItemListView : public CCustomView {
public:
    /// Sub-views are clipped to the list.
    void DrawContents(const Rect& rect) override;

    /// Binds the scroll control views named in the description.
    void Connect() override;
    void Disconnect() override;

    /// Reads the item list id and, optionally, the ids of the horizontal and the vertical scroll control view.
    void ReadDescription(CDescriptionTree& description) override;

    /// Moves the items and draws what that uncovers; the caller focuses the list.
    virtual void ScrollBy(int dh, int dv);

    /// Around all sub-views; empty without any.
    virtual Rect GetContentBounds() const;

    void SetItemListID(int16_t id) { m_itemListID = id; }
    int16_t GetItemListID() const { return m_itemListID; }

protected:
    /// Throws `CDAEError` for a missing list and for an item of an unknown kind.
    void Build() override;

private:
    void BindScrollView(FourCharCode id, CScrollControlView** bound, int16_t orientation);

    int16_t m_itemListID = -1;
    FourCharCode m_horizontalScrollID = kNoViewID;
    FourCharCode m_verticalScrollID = kNoViewID;
    CScrollControlView* m_horizontalScroll = nullptr;
    CScrollControlView* m_verticalScroll = nullptr;
};

/// The root of an editor: an item list whose size and list come from a dialog resource ('DLOG'), on the background
/// pattern of the whole editor.
class CDialogView : public CItemListView {
public:
    static constexpr int16_t kDefaultPatternID = 1000;

    /// Loads the pattern when first attached.
    void SetPort(CGrafPort* port) override;
    PixPatRef GetBackPattern() const override { return m_pattern; }

    int16_t GetDialogID() const { return m_dialogID; }
    void SetDialogID(int16_t id) { m_dialogID = id; }
    int16_t GetPatternID() const { return m_patternID; }
    void SetPatternID(int16_t id) { m_patternID = id; }

protected:
    /// Throws `CDAEError` when the dialog resource is missing.
    void Build() override;

private:
    int16_t m_dialogID = 1;
    int16_t m_patternID = kDefaultPatternID;
    PixPatRef m_pattern;
};
