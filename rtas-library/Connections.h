#pragma once

#include "platform/host/Engine.h"
#include "rtas-library/LibraryTypes.h"

#include <vector>

/// The connections of a process's inputs or outputs; a free entry is null. Indexes count from 1.
using ConnectionTable = std::vector<SAudioConnection*>;

inline bool IsSlotIndex(int32_t index, const ConnectionTable& table) {
    return index >= 1 && index <= std::ssize(table);
}

/// Null for a free entry and for a bad index.
inline SAudioConnection* GetIndexedSlot(int32_t index, const ConnectionTable& table) {
    return IsSlotIndex(index, table) ? table[index - 1] : nullptr;
}

/// Answers false, and no error, for a bad index.
Result IsIndexedSlotFree(int32_t index, bool* isFree, const ConnectionTable& table);
Result GetIndexedSlotUsed(int32_t index, bool* isUsed, const ConnectionTable& table);

/// Refuse to replace a connection by another; null is always accepted.
Result StoreIndexedSlotInput(int32_t index, SAudioConnection* connection, ConnectionTable& table);
Result StoreIndexedSlotOutput(int32_t index, SAudioConnection* connection, ConnectionTable& table);
Result ReleaseIndexedSlot(int32_t index, ConnectionTable& table);

/// The one format that the library's processes take, at any rate but 0.
void FillDefaultAudioFormat(SAudioFormat* format);
Result CheckAudioFormat(const SAudioFormat& format);
