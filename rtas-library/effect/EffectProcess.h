#pragma once

#include "rtas-library/AOSInfo.h"
#include "rtas-library/DSPProcess.h"
#include "rtas-library/ProcessMeters.h"
#include "rtas-library/effect/ChunkDataParser.h"
#include "rtas-library/views/PlugInView.h"

#include <set>

class CEffectGroup;

constexpr FourCharCode kControlStateChunkID = MakeCode("elck");
constexpr FourCharCode kMIDIChunkID = MakeCode("midi");

/// The data size to register for a chunk whose size a derived class answers.
constexpr int32_t kMeasuredChunkSize = -152;

/// What every effect has on top of a bare process: named chunks, the first of which holds the controls' values, a
/// master bypass, meters and auxiliary outputs. A derived class declares them by the end of `OnInitialize`.
class CEffectProcess : public CDSPProcess {
public:
    /// What `GetExtraInputIndex` answers while no side-chain is connected.
    static constexpr int32_t kNoExtraInput = -42;

    /// Takes its shape from the type, calls `OnInitialize` and makes the view.
    void Initialize() override;

    void AddChunk(FourCharCode id, std::string name, int32_t dataSize);

    /// True when the control is a discrete one with an id, which then stays out of the control state.
    bool SetMasterBypassControl(int32_t index);
    void ExcludeControlID(FourCharCode id) { m_excludedIDs.insert(id); }

    void AddStemInfo(std::unique_ptr<CAOSInfo> stem) { m_stems.Append(std::move(stem)); }
    bool IsStemChannel(int32_t channel) const { return m_stems.HoldsChannel(channel); }
    int32_t GetStemChannelCount() const { return m_stems.GetChannelCount(); }
    void AddProcessString(int32_t key, std::string text) { m_strings[key] = std::move(text); }

    /// Answers the meter, for the render code to report to.
    CProcessMeter& AddMeter(std::unique_ptr<CProcessMeter> meter);

    /// Reads all meters for a view, without taking the peaks from the host.
    void RefreshMeters(std::span<int32_t> values, std::span<uint8_t> clips);

    /// The dialog resource of the view; -1 for none.
    void SetViewResourceID(int16_t id) { m_viewResourceID = id; }
    int16_t GetViewResourceID() const { return m_viewResourceID; }
    CPlugInView* GetPlugInView() const { return static_cast<CPlugInView*>(GetCustomView()); }

    /// [audio] The side-chain's place, from 0, among the inputs of a block.
    int32_t GetExtraInputIndex() const { return m_extraInputConnected ? m_extraInput - 1 : kNoExtraInput; }
    int32_t GetInputCount() const { return m_inputCount; }
    int32_t GetOutputCount() const { return m_outputCount; }
    const SFicPlugInStemFormats& GetStemFormats() const { return m_stemFormats; }
    SRenderLayout GetRenderLayout() const override;

    virtual Result HandleEvent(const EventRecord*) { return kNoError; }
    Result HandleKeyDown(const EventRecord* event, bool* handled) override;
    Result GetPlugInPath(char* path) override;
    Result GetProcessString(int32_t key, StringPtr text) override;
    Result GetNumStemInfos(int32_t* count) override { return Answer(count, m_stems.GetAOSInfoCount()); }
    Result GetStemInfo(int32_t index, SFicPlugInStemInfo* info) override;

    Result GetMasterBypassIndex(int32_t* index) override { return Answer(index, m_masterBypass); }
    Result IsBypassed(bool* bypassed) override;
    Result SetBypassed(bool bypassed) override;

    Result GetNumMeters(int32_t* count) override { return Answer(count, m_meters.GetCount()); }
    Result GetMeterValues(int32_t index, int32_t* value) override;
    Result GetMeterKind(int32_t index, uint8_t* kind) override;
    Result CountMetersOfKind(uint8_t kind, int32_t* count) override;
    Result FindNthMeterOfKind(uint8_t kind, int32_t n, int32_t* index) override;
    Result IsClipIndicatorOn(bool* on) override;
    Result ResetClipIndicator() override;

    /// The control state is not offered while every control is excluded from it.
    Result GetNumChunks(int32_t* count) override;
    Result GetChunkIDByIndex(int32_t index, FourCharCode* id) override;
    Result GetChunkName(FourCharCode id, StringPtr name) override;
    Result GetChunkSize(FourCharCode id, int32_t* size) override;
    Result GetChunk(FourCharCode id, SFicPlugInChunk* chunk) override;
    Result SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) override;

    /// Continuous controls are equal when they show the same text. Any chunk but the control state is equal.
    Result CompareChunk(const SFicPlugInChunk* chunk, bool* isEqual) override;

protected:
    CEffectProcess();

    virtual void OnInitialize() {}
    /// The dialog of the view resource; none while the process names no view resource.
    CPlugInView* CreateCustomView() override;

    /// Whether the process takes a key that its view has left.
    virtual bool HandleUnclaimedKey(const EventRecord*) { return false; }
    virtual void SetExtraInputConnected() { m_extraInputConnected = true; }
    virtual void SetExtraInputDisconnected() { m_extraInputConnected = false; }

    /// Reads the chunk for `ApplyStoredControlValue`.
    virtual void LoadControlState(const SFicPlugInChunk* chunk) { m_loadedState.ReadFrom(chunk); }

    /// A quiet change does not go through the host's automation.
    virtual Result ApplyStoredControlValue(int32_t index, bool quiet);

    /// Null unless the process belongs to the group of an effect.
    CEffectGroup* GetEffectGroup() const;

    /// Indexes, from 1, of a control and of an input; 0 for none.
    int32_t m_masterBypass = 0;
    int32_t m_extraInput = 0;

private:
    struct SChunkEntry {
        FourCharCode id;
        std::string name;
        int32_t dataSize;
    };

    ChunkDataParser CaptureControlState() const;
    std::span<const SChunkEntry> GetOfferedChunks() const;
    void UpdateHostMeters(int32_t index, int32_t* value, bool reset);

    ChunkDataParser m_loadedState;
    std::vector<SChunkEntry> m_chunks;
    std::set<FourCharCode> m_excludedIDs;
    int32_t m_storedControlCount = 0;
    std::atomic<bool> m_extraInputConnected = false;
    CProcessMeters m_meters;
    std::vector<int32_t> m_meterValues;
    std::vector<uint8_t> m_meterClips;
    CAOSInfoList m_stems;
    SFicPlugInStemFormats m_stemFormats;
    int16_t m_viewResourceID = -1;
    std::map<int32_t, std::string> m_strings;
};
