#pragma once

#include "gui/WidgetInterfaces.h"

namespace Quarx::GUI {

/// Walks the subviews of a widget's view from back to front, adopting foreign ones. Every step reads them anew.
class CWidgetIterator : public Containers::I2WaysIterator<IWidget> {
public:
    /// The widget must outlive the iterator.
    explicit CWidgetIterator(IWidget& parent) : m_parent(parent) {}

    bool IsEnd() const override { return m_current == nullptr; }
    void Stop() override { m_current = nullptr; }
    void First() override { GoTo(0); }
    void Last() override { GoTo(CountChildren() - 1); }
    void Next() override { GoTo(IsEnd() ? kNoIndex : m_index + 1); }
    void Previous() override { GoTo(IsEnd() ? kNoIndex : m_index - 1); }

    const IWidget& GetConst() const override { return *m_current; }
    IWidget& Get() override { return *m_current; }
    /// Null at the end.
    IWidget* GetCurrent() const { return m_current; }

private:
    static constexpr int kNoIndex = -1;

    int CountChildren() const;
    void GoTo(int index);

    IWidget& m_parent;
    IWidget* m_current = nullptr;
    int m_index = kNoIndex;
};

} // namespace Quarx::GUI
