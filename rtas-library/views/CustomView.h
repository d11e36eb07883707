#pragma once

#include "rtas-library/views/PlugInView.h"

class CDescriptionTree;

/// The base of all concrete views: one that can be described in a dialog item, and can look like a bevelled plate.
class CCustomView : public CPlugInView {
public:
    /// The entries of the plate colour table. Any other colour index draws like the first.
    enum EShadeRamp : int16_t { kGrey, kHilited, kRed, kGreen, kLightGrey, kBlue, kYellow };

    static constexpr uint16_t kHorizontalGrips = 1;
    static constexpr uint16_t kVerticalGrips = 2;

    CCustomView();
    ~CCustomView() override;

    /// Reads the id and the plate's settings from the first sub-list. An override calls its base and then takes the
    /// next sub-list. Throws `CDAEError` for what does not belong there.
    virtual void ReadDescription(CDescriptionTree& description);

    virtual void SetPlate(bool plate, int16_t colorIndex, uint16_t grips);

    int16_t GetColorIndex() const { return m_colorIndex; }

    /// The colour index, unless the view is hilited or the host highlights its control.
    virtual int16_t GetShadeRamp() const;

    RGBColor GetBackColor() const override;
    PixPatRef GetBackPattern() const override;

protected:
    void EraseBackground(const Rect& rect) override;

    /// Draws all of the frame; the clip keeps it to the rectangle.
    virtual void DrawPlate(const Rect& rect);

private:
    void UseSharedPatterns();

    int16_t m_colorIndex = kGrey;
    bool m_plate = false;
    bool m_inverse = false;
    uint16_t m_grips = 0;
    int m_patternUses = 0;
};
