#pragma once

#include "rtas-library/views/ControlView.h"

/// A round knob whose pointer follows the angle of the mouse around its centre.
class CDialControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool synthetic) override;
    void MoveBy(int dh, int dv) override;
    RGBColor GetForeColor() const override;

    /// Reads "reverse" and "cyclical".
    void ReadDescription(CDescriptionTree& description) override;
    void ValueChanged() override;
    void ValueChangedQuietly() override;

    /// The pointer's tip.
    Point GetHotPoint() const override;

    /// The value for a point, which is `current` while the point stays within its step.
    int32_t AngleToValue(Point point, int32_t current) const;

protected:
    void DrawSelf(const Rect& rect) override;
    virtual void ErasePointer(Point start, Point end);
    virtual void DrawPointer(Point start, Point end);

private:
    std::pair<Point, Point> ComputePointer() const;

    bool m_cyclical = false;
    bool m_reverse = false;
    Point m_pointerStart;
    Point m_pointerEnd;
};

/// A groove with a knob that is dragged along it; vertical when taller than wide.
class CSliderControlEditor : public CControlEditor {
public:
    void TrackClick(const EventRecord& event, bool synthetic) override;

    /// Reads "reverse".
    void ReadDescription(CDescriptionTree& description) override;
    void ValueChanged() override;
    void ValueChangedQuietly() override;
    Point GetHotPoint() const override;

    virtual Rect GetThumbRect();

    /// How many times farther the mouse moves with the Command key held.
    virtual int GetFineFactor() const { return 6; }

    CCustomView* GetKnob() const { return m_knob; }

protected:
    void Build() override;
    void EraseBackground(const Rect& rect) override;
    void DrawSelf(const Rect& rect) override;

private:
    bool IsVertical() const { return GetFrame().Height() > GetFrame().Width(); }

    CCustomView* m_knob = nullptr;
    bool m_reverse = false;
    int16_t m_verticalKnobLength = 0;
    int16_t m_horizontalKnobLength = 0;
};
