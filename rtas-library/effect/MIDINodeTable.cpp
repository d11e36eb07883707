/*
 * Connects a node table to the host's MIDI interface and carries calls about the transport to it.
 * Connecting writes the interface and its version into the table, and a handle reads both through
 * its pointer at each call. The table therefore has to be connected before a handle gets answers,
 * and has to stay alive while a handle points to it. One private template compares versions for
 * all the handle's operations.
 */
#include "rtas-library/effect/MIDINodeTable.h"

#include "rtas-library/Process.h"
#include "rtas-library/effect/EffectMIDINode.h"

Result RequestHostMIDIInterface(int32_t version, CProcess& process, SMIDINodeTable* table) {
    IProcessLink* link = process.GetHostLink();
    return link ? link->RequestMIDIInterface(version, table, &table->host) : kErrorHostLibraryMissing;
}

Result ConnectHostMIDI(SMIDINodeTable* table, int32_t highestVersion, int32_t instance, CProcess& process) {
    table->instance = instance;
    Result result = kNoError;
    // With highestVersion 3 and a host that has version 2, the request for 3 fails, the request
    // for 2 fills the table, and 1 is not tried. A highestVersion below 1 makes no request and
    // still answers kNoError, so the result alone does not prove a connection.
    for (int32_t version = highestVersion; version >= 1; --version) {
        result = RequestHostMIDIInterface(version, process, table);
        if (result == kNoError && table->host) {
            table->version = version;
            break;
        }
    }
    return result;
}

Result RepublishMIDINodeNames(const SMIDINodeTable& table) {
    Result result = kNoError;
    for (int32_t slot = 0; slot < kMIDISlotCount; ++slot) {
        // The two all-channels nodes are not visited. A later success replaces an earlier failure
        // in the result.
        for (auto* node : {table.bufferedInputs[slot], table.outputs[slot], table.directInputs[slot]}) {
            if (node)
                result = node->SetName(node->GetName());
        }
    }
    return result;
}

template <class Operation, class... Arguments>
Result CHostMIDIHandle::Call(int32_t minimumVersion, Operation operation, Arguments... arguments) const {
    // ConnectHostMIDI stores a version only beside a non-null host, so a version that reaches a
    // minimum of 1 or more makes the dereference below valid.
    if (!m_table || m_table->version < minimumVersion)
        return kErrorMIDIRefused;
    (m_table->host->*operation)(arguments...);
    return kNoError;
}

Result CHostMIDIHandle::CallHostMIDIOperation10(double* beatsPerMinute) const {
    return Call(kMIDIVersionOfTempo, &IHostMIDI::GetTempo, beatsPerMinute);
}

Result CHostMIDIHandle::CallHostMIDIOperation11(int32_t* numerator, int32_t* denominator) const {
    return Call(kMIDIVersionOfTempo, &IHostMIDI::GetMeter, numerator, denominator);
}

Result CHostMIDIHandle::CallHostMIDIOperation12(uint8_t* playing) const {
    return Call(kMIDIVersionOfTempo, &IHostMIDI::IsPlaying, playing);
}

Result CHostMIDIHandle::CallHostMIDIOperation16(int64_t* ticks) const {
    return Call(kMIDIVersionOfTicks, &IHostMIDI::GetTickPosition, ticks);
}

Result CHostMIDIHandle::CallHostMIDIOperation17(uint8_t* looping, int64_t* startTicks, int64_t* endTicks) const {
    return Call(kMIDIVersionOfTicks, &IHostMIDI::GetLoop, looping, startTicks, endTicks);
}

Result CHostMIDIHandle::CallHostMIDIOperation21(int64_t* cursorSample) const {
    return Call(kMIDIVersionOfSamples, &IHostMIDI::GetCursorSample, cursorSample);
}

Result CHostMIDIHandle::CallHostMIDIOperation22(int64_t* playingSample) const {
    return Call(kMIDIVersionOfSamples, &IHostMIDI::GetPlayingSample, playingSample);
}

Result CHostMIDIHandle::CallHostMIDIOperation23(int32_t metronomeOn, int32_t accentedNote, int32_t plainNote) const {
    return Call(kMIDIVersionOfSamples, &IHostMIDI::SetMetronome, metronomeOn, accentedNote, plainNote);
}

// Only the sample goes in; the three pointers receive the answers.
Result CHostMIDIHandle::CallHostMIDIOperation27(int32_t* bar, int32_t* beat, int64_t* ticksSinceBeat,
                                                int64_t sample) const {
    return Call(kMIDIVersionOfSamples, &IHostMIDI::GetBarAndBeat, bar, beat, ticksSinceBeat, sample);
}
