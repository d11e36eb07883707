#pragma once

#include "platform/host/HostMIDI.h"
#include "rtas-library/LibraryTypes.h"

class CEffectMIDIAbstractNode;
class CProcess;

/// A process's link to the host's MIDI, and its nodes, which it does not own.
struct SMIDINodeTable {
    using Slots = std::array<CEffectMIDIAbstractNode*, kMIDISlotCount>;

    IHostMIDI* host = nullptr;
    int32_t version = 0; ///< 0 while not connected.
    int32_t instance = 0;
    Slots bufferedInputs = {};
    Slots directInputs = {};
    CEffectMIDIAbstractNode* bufferedAllChannels = nullptr;
    CEffectMIDIAbstractNode* directAllChannels = nullptr;
    Slots outputs = {};
};

inline void ClearMIDINodeTable(SMIDINodeTable* table) {
    *table = {};
}

/// On success the table holds the host's interface.
Result RequestHostMIDIInterface(int32_t version, CProcess& process, SMIDINodeTable* table);

/// Obtains the highest version that the host has, up to the given one. Answers the result of the last request.
Result ConnectHostMIDI(SMIDINodeTable* table, int32_t highestVersion, int32_t instance, CProcess& process);

/// Tells the host the nodes' names again, with the table's instance number. Answers the last result.
Result RepublishMIDINodeNames(const SMIDINodeTable& table);

/// [audio] Asks the host about its transport. A question that the host's version lacks is refused with
/// `kErrorMIDIRefused` and leaves its answers untouched.
class CHostMIDIHandle {
public:
    explicit CHostMIDIHandle(const SMIDINodeTable* table = nullptr) : m_table(table) {}

    void SetMIDINodeTable(const SMIDINodeTable* table) { m_table = table; }

    Result CallHostMIDIOperation10(double* beatsPerMinute) const;
    Result CallHostMIDIOperation11(int32_t* numerator, int32_t* denominator) const;
    Result CallHostMIDIOperation12(uint8_t* playing) const;
    Result CallHostMIDIOperation16(int64_t* ticks) const;
    Result CallHostMIDIOperation17(uint8_t* looping, int64_t* startTicks, int64_t* endTicks) const;
    Result CallHostMIDIOperation21(int64_t* cursorSample) const;
    Result CallHostMIDIOperation22(int64_t* playingSample) const;
    Result CallHostMIDIOperation23(int32_t metronomeOn, int32_t accentedNote, int32_t plainNote) const;
    Result CallHostMIDIOperation27(int32_t* bar, int32_t* beat, int64_t* ticksSinceBeat, int64_t sample) const;

private:
    template <class Operation, class... Arguments>
    Result Call(int32_t minimumVersion, Operation operation, Arguments... arguments) const;

    const SMIDINodeTable* m_table;
};
