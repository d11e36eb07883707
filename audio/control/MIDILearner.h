#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Enable.h"

namespace Quarx::Audio::Plugin {

class IConstMIDICCMessage;
class IMIDICCSetting;

/// [owner] While enabled, ties a setting to the controller that moved last. Its owner is the thread that notifies the
/// source.
class CMIDILearner : public Core::CEnable {
public:
    /// Both are borrowed. The message that the source holds already is not learned.
    CMIDILearner(const IConstMIDICCMessage& source, IMIDICCSetting& target, bool enabled = false);

private:
    void OnMessageChanged();

    const IConstMIDICCMessage& m_source;
    IMIDICCSetting& m_target;
    Core::CConnection m_connection;
};

} // namespace Quarx::Audio::Plugin
