/*
 * Keeps the tables of audio connections of an effect and the hosted plug-in that works with them.
 * Stem channels are stored by `StoreStem`, other indexes by the indexed-slot helpers. Each change
 * to a table ends in `Rebind`, which informs the plug-in, if there is one, and passes the result
 * through.
 */
#include "rtas-library/effect/ConnectedEffectProcess.h"

#include "rtas-library/LengthPrefixedString.h"

// Drops existing connections too, since `assign` replaces the whole content with nulls.
void CConnectedEffectProcess::AllocateConnections(int32_t count) {
    m_inputs.assign(count, nullptr);
    m_outputs.assign(count, nullptr);
    Rebind(kNoError);
}

// The argument is evaluated before the call, so the table has already changed when the plug-in
// rebinds. It rebinds after a failed change as well.
Result CConnectedEffectProcess::Rebind(Result result) {
    if (m_hostPlugIn)
        m_hostPlugIn->Rebind();
    return result;
}

Result CConnectedEffectProcess::ActivateHostPlugIn(const SHostPlugInDescription& description, RenderProc callback,
                                                   void* renderer) {
    // The old plug-in is destroyed before the new one is built. If that fails, none is left and
    // `Rebind` does nothing.
    m_hostPlugIn.reset();
    try {
        m_hostPlugIn = std::make_unique<CAdaptorPlugIn>(description, *this, m_inputs, m_outputs, callback, renderer);
    } catch (const long code) {
        // Only a thrown `long` becomes a result; other exceptions reach the caller.
        return static_cast<Result>(code);
    }
    m_hostPlugIn->Activate();
    return kNoError;
}

// Counts from 0, unlike `StoreStem`, where index 1 is `table[0]`.
SAudioConnection* CConnectedEffectProcess::GetEntry(const ConnectionTable& table, int32_t index) {
    return index >= 0 && index < std::ssize(table) ? table[index] : nullptr;
}

Result CConnectedEffectProcess::StoreStem(int32_t index, SAudioConnection* connection, ConnectionTable& table) {
    return IsSlotIndex(index, table) ? Answer(&table[index - 1], connection) : kErrorBadConnectionIndex;
}

Result CConnectedEffectProcess::IsInputConnected(int32_t index, bool* answer) {
    return GetIndexedSlotUsed(index, answer, m_inputs);
}

Result CConnectedEffectProcess::IsOutputFree(int32_t index, bool* answer) {
    if (!IsStemChannel(index))
        return IsIndexedSlotFree(index, answer, m_outputs);
    // A stem channel counts as free even while connected; only its index is checked.
    return IsSlotIndex(index, m_outputs) ? Answer(answer, true) : kErrorBadConnectionIndex;
}

Result CConnectedEffectProcess::IsOutputConnected(int32_t index, bool* answer) {
    return GetIndexedSlotUsed(index, answer, m_outputs);
}

Result CConnectedEffectProcess::ConnectInput(int32_t index, SAudioConnection* connection) {
    // Zero means that there is no extra input. The state changes before the connection is stored,
    // whatever that answers.
    if (m_extraInput != 0 && index == m_extraInput)
        SetExtraInputConnected();
    return Rebind(IsStemChannel(index) ? StoreStem(index, connection, m_inputs)
                                       : StoreIndexedSlotInput(index, connection, m_inputs));
}

Result CConnectedEffectProcess::DisconnectInput(int32_t index) {
    if (m_extraInput != 0 && index == m_extraInput)
        SetExtraInputDisconnected();
    return Rebind(IsStemChannel(index) ? StoreStem(index, nullptr, m_inputs) : ReleaseIndexedSlot(index, m_inputs));
}

Result CConnectedEffectProcess::ConnectOutput(int32_t index, SAudioConnection* connection) {
    return Rebind(IsStemChannel(index) ? StoreStem(index, connection, m_outputs)
                                       : StoreIndexedSlotOutput(index, connection, m_outputs));
}

Result CConnectedEffectProcess::DisconnectOutput(int32_t index) {
    return Rebind(IsStemChannel(index) ? StoreStem(index, nullptr, m_outputs) : ReleaseIndexedSlot(index, m_outputs));
}

Result CConnectedEffectProcess::GetAudioFormat(int16_t, int16_t, SAudioFormat* format) {
    FillDefaultAudioFormat(format);
    return kNoError;
}

Result CConnectedEffectProcess::CheckAudioFormat(int16_t, int16_t, const SAudioFormat* format) {
    // The `::` selects the free function; without it the name would find this three-argument
    // member.
    return ::CheckAudioFormat(*format);
}

Result CConnectedEffectProcess::SetControlValue(int32_t index, int32_t value) {
    // Zero means that there is no bypass control. The value still goes on to the base class
    // afterwards.
    if (m_masterBypass != 0 && index == m_masterBypass)
        m_bypassed = value > 0;
    return CProcess::SetControlValue(index, value);
}

Result CConnectedEffectProcess::GetProcessString(int32_t key, StringPtr text) {
    if (key != kAdjustableStringKey)
        return CEffectProcess::GetProcessString(key, text);
    // The text is both input and output: it is copied here with room for the ending zero, adjusted
    // in place and written back, even when the adjustment fails.
    char buffer[kMaxStringLength + 1];
    CopyToCString(ViewLengthPrefixedString(text), buffer, kMaxStringLength);
    const Result result = AdjustProcessString(buffer);
    SetLengthPrefixedString(text, buffer);
    return result;
}
