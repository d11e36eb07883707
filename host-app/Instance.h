#pragma once

#include "host-app/Chunk.h"
#include "host-app/PlugIn.h"
#include "host-app/ProcessLink.h"
#include "host-app/ViewHost.h"

namespace Quarx::HostApp {

/// [main] One process of a plug-in, inserted on a track with all its inputs and outputs connected.
/// Controls count from 1. A refusal by the plug-in throws `CHostError`.
class CInstance : public IViewHost {
public:
    explicit CInstance(CPlugIn& plugIn, TypeID type = 1);

    /// Not while it renders.
    virtual ~CInstance();
    CInstance(const CInstance&) = delete;
    CInstance& operator=(const CInstance&) = delete;

    const STypeInfo& GetType() const { return m_type; }
    ProcessID GetProcessID() const { return m_id; }
    CProcessLink& GetLink() const { return *m_link; }

    /// Calls a routine for this process and answers its result.
    template <class Routine, class... Arguments>
    Result Call(Arguments... arguments) const {
        return m_plugIn.Call<Routine>(m_type.id, m_id, arguments...);
    }

    /// What a routine for this process answers through its last argument.
    template <class Routine, class Value = int32_t, class... Arguments>
    Value Ask(Arguments... arguments) const {
        Value value = {};
        ThrowOnFailure(Call<Routine>(arguments..., &value), "the plug-in did not answer");
        return value;
    }

    // Audio

    /// The main inputs, then the side-chain while it is connected.
    std::span<SAudioConnection> GetInputs() { return std::span(m_inputs).first(m_type.inputs + m_hasSideChain); }

    /// The main outputs, then the channels of the auxiliary stems.
    std::span<SAudioConnection> GetOutputs() { return m_outputs; }

    /// Not while it renders.
    void SetSideChainConnected(bool connected);

    /// [audio] Renders one block of up to `CHost::GetMaxBlockFrames` frames, with a buffer for each connection above;
    /// one that is null or missing is silent, or not wanted. Allocates nothing.
    void Render(std::span<const float* const> inputs, std::span<float* const> outputs, int32_t frames);

    int32_t GetDelaySamples() const { return Ask<EntryProcessOp145>(); }

    // Controls

    int32_t GetControlCount() const { return Ask<EntryGetControlCount, int16_t>(); }
    std::string GetControlName(int32_t control) const;

    /// The first control of that name, in any case of its letters; 0 when there is none.
    int32_t FindControl(const std::string& name) const;

    /// [any] A value that is set acts like automation.
    int32_t GetControlValue(int32_t control) const { return Ask<EntryGetControlValue>(control); }
    void SetControlValue(int32_t control, int32_t value);

    /// The text of the current value, or of that one.
    std::string GetControlText(int32_t control) const { return GetControlText(control, GetControlValue(control)); }
    /// The value that the control starts with, and returns to when the user asks for its default.
    int32_t GetControlDefaultValue(int32_t control) const { return Ask<EntryControlOp109>(control); }
    std::string GetControlText(int32_t control, int32_t value) const;

    /// As a user would, who types it and presses Return.
    void SetControlText(int32_t control, std::string_view text);

    bool IsBypassed() const { return Ask<EntryGetBypass, bool>(0); }
    void SetBypassed(bool bypassed);

    /// Goes up with every change that the session would have to save.
    int32_t GetChangeCount() const { return Ask<EntryGetControlChangeCount>(); }

    /// Hears every touch, value, release and size request of the instance. Not while it renders.
    void SetRequestListener(CProcessLink::RequestListener listener) override {
        m_link->SetRequestListener(std::move(listener));
    }

    /// Lets the instance serve the host's pending requests.
    void Idle();

    // State. [not audio], one call at a time.

    std::vector<FourCharCode> GetChunkIDs() const;
    std::string GetChunkName(FourCharCode id) const;
    CChunk GetChunk(FourCharCode id) const;

    /// A chunk of this instance's type around data from elsewhere.
    CChunk MakeChunk(FourCharCode id, std::string_view data) const;
    void SetChunk(const CChunk& chunk);
    bool MatchesChunk(const CChunk& chunk) const { return Ask<EntryCompareChunk, bool>(chunk.Get()); }

    /// All the chunks, as a session holds them.
    std::vector<CChunk> SaveState() const;
    void RestoreState(std::span<const CChunk> chunks);

    // MIDI

    std::vector<SMIDINodeInfo> GetMIDINodes() const;

    /// [audio] Queues a packet for the next block; false without MIDI, or when that block is full.
    bool PostMIDI(const SMIDIPacket& packet);

    /// [audio] What an output node sent in the last block; valid until the next.
    std::span<const SMIDIPacket> GetMIDIOutput(int32_t slot = 0) const;

    // The view

    Rect GetViewRect() const override { return Ask<EntryGetViewRect, Rect>(); }

    /// Gives the view the window, activates it and draws it. The window must stay until it is detached.
    void AttachView(IViewWindow& window) override;
    void DetachView() override;

    /// Draws what was invalidated.
    void UpdateView();

    /// Presses the button at the first point, drags through the others and lets go.
    void Drag(std::initializer_list<Point> points, uint16_t modifiers = 0);

    /// True when the instance takes the key.
    bool PressKey(char character, uint16_t modifiers = 0);

private:
    void ConnectChannels();
    IViewWindow& GetWindow() const;

    // What a block reads comes first, together.
    const STypeInfo& m_type;
    CProcessLink* m_link = nullptr;
    CProcessLink::SRenderRoad m_road;
    /// The lengths of block that the host's engine allows, which never change.
    int32_t m_shortestBlock = 0;
    int32_t m_longestBlock = 0;
    bool m_hasSideChain = false;
    std::vector<SAudioConnection> m_outputs;
    std::vector<SAudioConnection> m_inputs;
    CPlugIn& m_plugIn;
    ProcessID m_id = 0;
    IViewWindow* m_window = nullptr;
};

} // namespace Quarx::HostApp
