#pragma once

#include "rtas-library/effect/EffectProcess.h"

/// What real-time and offline effects have in common: tables of audio connections, the state of the bypass, and the
/// object through which the host drives them.
class CConnectedEffectProcess : public virtual CEffectProcess {
public:
    static constexpr int32_t kDefaultMaxConnections = 48;

    /// The key of the string that the process may rewrite.
    static constexpr int32_t kAdjustableStringKey = 5;

    /// For the type, after `Initialize`.
    virtual Result CreateHostPlugIn(SHostPlugInDescription description) = 0;

    // A channel of an auxiliary stem is always free, and can be connected anew without being disconnected.
    Result IsInputConnected(int32_t index, bool* answer) override;
    Result IsOutputFree(int32_t index, bool* answer) override;
    Result IsOutputConnected(int32_t index, bool* answer) override;
    Result ConnectInput(int32_t index, SAudioConnection* connection) override;
    Result DisconnectInput(int32_t index) override;
    Result ConnectOutput(int32_t index, SAudioConnection* connection) override;
    Result DisconnectOutput(int32_t index) override;

    /// The index counts from 0; null when there is no such connection.
    SAudioConnection* GetInputBuffer(int32_t index) const { return GetEntry(m_inputs, index); }
    SAudioConnection* GetOutputBuffer(int32_t index) const { return GetEntry(m_outputs, index); }

    Result GetAudioFormat(int16_t, int16_t, SAudioFormat* format) override;
    Result CheckAudioFormat(int16_t, int16_t, const SAudioFormat* format) override;
    Result SetControlValue(int32_t index, int32_t value) override;
    Result GetProcessString(int32_t key, StringPtr text) override;

    /// [any] Whether the master bypass holds a value above 0.
    bool IsRenderBypassed() const { return m_bypassed; }

protected:
    /// Frees all connections.
    void AllocateConnections(int32_t count);

    /// The callback is null for an offline process. It finds the renderer, borrowed, in the connection record.
    Result ActivateHostPlugIn(const SHostPlugInDescription& description, RenderProc callback, void* renderer);

    /// May rewrite the C string, within 256 bytes.
    virtual Result AdjustProcessString(char* text) = 0;

    std::atomic<bool> m_bypassed = false;

private:
    static SAudioConnection* GetEntry(const ConnectionTable& table, int32_t index);
    static Result StoreStem(int32_t index, SAudioConnection* connection, ConnectionTable& table);
    /// Has the host plug-in follow a change of the connections; answers the change's result.
    Result Rebind(Result result);

    ConnectionTable m_inputs;
    ConnectionTable m_outputs;
    std::unique_ptr<CAdaptorPlugIn> m_hostPlugIn;
};
