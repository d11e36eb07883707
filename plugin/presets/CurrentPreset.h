#pragma once

#include "foundation/core/CharString.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/system/MTEventProvider.h"

namespace Quarx::Audio::Plugin {

/// [any] Which preset a plug-in's state came from.
class CCurrentPreset {
public:
    struct SIdentity {
        Core::CCharString name = "Default";
        Core::CCharString file;         ///< What "Save" may overwrite; empty unless the state came from there.
        Core::CCharString selectedFile; ///< The entry from which the next preset is counted, even if it did not load.
    };

    SIdentity Get() const {
        const Core::CAutoLock lock(m_lock);
        return m_identity;
    }

    /// Notifies, with no lock held.
    void Set(const SIdentity& identity) {
        {
            const Core::CAutoLock lock(m_lock);
            m_identity = identity;
        }
        m_changed.Notify();
    }

    Core::IEventProvider& GetChangedEvent() const { return m_changed; }

private:
    mutable System::CCriticalSection m_lock;
    SIdentity m_identity;
    mutable System::CMTEventProvider m_changed;
};

} // namespace Quarx::Audio::Plugin
