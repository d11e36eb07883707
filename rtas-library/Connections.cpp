/*
 * Guards a table of connections whose indexes count from 1, so an access checks the index first
 * and then subtracts 1. Both store functions go through one routine and differ only in the error
 * for an occupied slot. The two format functions share one constant, so what the first fills in
 * passes the second.
 */
#include "rtas-library/Connections.h"

namespace {

constexpr SAudioFormat kDefaultFormat = {1, 2, 1, 44100.0f};

Result Store(int32_t index, SAudioConnection* connection, ConnectionTable& table, Result whenTaken) {
    if (!IsSlotIndex(index, table))
        return kErrorBadConnectionIndex;
    // Null clears the slot, even one that is already free, where ReleaseIndexedSlot answers
    // kErrorNotConnected. Storing the connection that the slot already holds is refused like any
    // other.
    return connection && table[index - 1] ? whenTaken : Answer(&table[index - 1], connection);
}

} // namespace

Result IsIndexedSlotFree(int32_t index, bool* isFree, const ConnectionTable& table) {
    return Answer(isFree, IsSlotIndex(index, table) && !table[index - 1]);
}

Result GetIndexedSlotUsed(int32_t index, bool* isUsed, const ConnectionTable& table) {
    return IsSlotIndex(index, table) ? Answer(isUsed, table[index - 1] != nullptr) : kErrorBadConnectionIndex;
}

Result StoreIndexedSlotInput(int32_t index, SAudioConnection* connection, ConnectionTable& table) {
    return Store(index, connection, table, kErrorInputTaken);
}

Result StoreIndexedSlotOutput(int32_t index, SAudioConnection* connection, ConnectionTable& table) {
    return Store(index, connection, table, kErrorOutputTaken);
}

// Only the entry becomes null; the connection itself is not freed.
Result ReleaseIndexedSlot(int32_t index, ConnectionTable& table) {
    if (!IsSlotIndex(index, table))
        return kErrorBadConnectionIndex;
    return table[index - 1] ? Answer(&table[index - 1], nullptr) : kErrorNotConnected;
}

void FillDefaultAudioFormat(SAudioFormat* format) {
    *format = kDefaultFormat;
}

Result CheckAudioFormat(const SAudioFormat& format) {
    const bool isDefault = format.channels == kDefaultFormat.channels &&
                           format.sampleKind == kDefaultFormat.sampleKind && format.packing == kDefaultFormat.packing;
    return isDefault && format.sampleRate != 0 ? kNoError : kErrorAudioFormat;
}
