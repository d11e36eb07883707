/*
 * Holds the placement and sizing options of one child and tells listeners when they change.
 * CLayoutOptions keeps its values in one struct, apart from the event, so that copying and
 * comparing concern the values alone. Every setter and the assignment go through Change, which
 * compares before it writes and notifies after it.
 */
#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/geometry/Align.h"

#include <optional>

namespace Quarx::Layout {

/// How a group places and sizes one of its children.
class ILayoutOptions {
public:
    virtual ~ILayoutOptions() = default;

    virtual void SetVAlign(Core::Align::EVAlign alignment) = 0;
    virtual void SetHAlign(Core::Align::EHAlign alignment) = 0;
    /// Pixels from the group's edge. Once given, a position replaces the alignment or the running position.
    virtual void SetHPosition(int position) = 0;
    virtual void SetVPosition(int position) = 0;
    /// A fraction of the group's inner extent; negative for none.
    virtual void SetRelativeWidth(float fraction) = 0;
    virtual void SetRelativeHeight(float fraction) = 0;
    /// The child's weight when the group shares out its free space.
    virtual void SetFlex(float flex) = 0;

    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;

    /// Fired by every setter that changes something.
    virtual Core::IEventProvider& GetChangedEvent() const = 0;
};

class CLayoutOptions : public ILayoutOptions {
public:
    CLayoutOptions() = default;
    /// Copies carry the values but not the listeners.
    CLayoutOptions(const CLayoutOptions& other) : m_values(other.m_values) {}
    CLayoutOptions& operator=(const CLayoutOptions& other);

    void SetVAlign(Core::Align::EVAlign alignment) override { Change(m_values.vAlign, alignment); }
    void SetHAlign(Core::Align::EHAlign alignment) override { Change(m_values.hAlign, alignment); }
    // The braces build an optional that holds a value, and T is deduced from the field alone. No
    // setter takes a position away again; assigning options that have none does.
    void SetHPosition(int position) override { Change(m_values.hPosition, {position}); }
    void SetVPosition(int position) override { Change(m_values.vPosition, {position}); }
    void SetRelativeWidth(float fraction) override { Change(m_values.relativeWidth, fraction); }
    void SetRelativeHeight(float fraction) override { Change(m_values.relativeHeight, fraction); }
    void SetFlex(float flex) override { Change(m_values.flex, flex); }

    Core::Align::EVAlign GetVAlign() const override { return m_values.vAlign; }
    Core::Align::EHAlign GetHAlign() const override { return m_values.hAlign; }
    // Zero stands both for no position and for a position of 0, so callers that must tell them
    // apart ask HasHPosition.
    int GetHPosition() const override { return m_values.hPosition.value_or(0); }
    int GetVPosition() const override { return m_values.vPosition.value_or(0); }
    bool HasHPosition() const { return m_values.hPosition.has_value(); }
    bool HasVPosition() const { return m_values.vPosition.has_value(); }
    float GetRelativeWidth() const override { return m_values.relativeWidth; }
    float GetRelativeHeight() const override { return m_values.relativeHeight; }
    float GetFlex() const override { return m_values.flex; }

    Core::IEventProvider& GetChangedEvent() const override { return m_changed; }

private:
    struct SValues {
        // Compares every field, which lets the assignment operator treat the whole struct as a
        // single field in Change.
        bool operator==(const SValues&) const = default;

        Core::Align::EHAlign hAlign = Core::Align::kHCenter;
        Core::Align::EVAlign vAlign = Core::Align::kVCenter;
        std::optional<int> hPosition;
        std::optional<int> vPosition;
        // Negative means not in use; 0 would ask for an extent of nothing.
        float relativeWidth = -1;
        float relativeHeight = -1;
        float flex = 0;
    };

    // Listeners run after the field is written, so they read the new value. Setting the flex to 1
    // twice in succession notifies once.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        m_changed.Notify();
    }

    SValues m_values;
    // Mutable because GetChangedEvent is const yet hands out a non-const reference.
    mutable Core::CEventProvider m_changed;
};

} // namespace Quarx::Layout
