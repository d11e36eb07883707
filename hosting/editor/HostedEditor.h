#pragma once

#include "foundation/core/EventProvider.h"
#include "plugin/PluginEditor.h"

#include <utility>

namespace Quarx::Audio::PluginHost {

/// The size of a hosted plug-in's editor, which starts as nothing.
class CHostedEditor : public virtual Plugin::IPluginEditor {
public:
    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }

protected:
    /// Fires the event and answers true when the size is a new one.
    bool UpdateSize(const Core::C2DSize& size) {
        if (std::exchange(m_size, size) == size)
            return false;
        m_sizeChanged.Notify();
        return true;
    }

private:
    Core::C2DSize m_size;
    mutable Core::CEventProvider m_sizeChanged;
};

} // namespace Quarx::Audio::PluginHost
