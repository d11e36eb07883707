#pragma once

#include "rtas-library/AdaptorPlugIn.h"
#include "rtas-library/PluginControl.h"
#include "rtas-library/ProcessView.h"
#include "rtas-library/ReservedOperations.h"
#include "rtas-library/ResourceFile.h"
#include "rtas-library/Unknown.h"

class CProcessType;

constexpr int32_t kDefaultSampleRate = 44100;

/// One instance of a plug-in. Its operations are what the host's routines reach. Indexes count from 1. What the host
/// passes by pointer stays the host's: it is read or filled during the call and not kept, unless an operation says
/// otherwise.
class CProcess : public virtual DOA::IUnknown, public CReservedProcessOperations {
public:
    virtual ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    /// [main] For the type, before `Initialize`: tells the process where it belongs and links it to the host.
    void Join(CProcessType& type, ProcessID id);

    /// [main] Makes the view when the host can show one. Throws what making it throws.
    virtual void Initialize();

    /// [main] Borrowed; null until the process has joined a type.
    CProcessType* GetProcessType() const { return m_type; }
    /// [main]
    ProcessID GetProcessID() const { return m_id; }

    /// [main] That of its type; 0 without one.
    int32_t GetKind() const;

    // The host

    /// [main] The process's; null when the host does not know the process.
    IProcessLink* GetHostLink() const { return m_link.get(); }

    /// [main] 0 without a host that takes requests.
    int32_t GetHostConnectionID() const { return m_link ? m_link->GetConnectionID() : 0; }

    /// [main] Answers the host's pending control requests, for two ticks at most.
    void ServiceHostRequests();

    /// [any] Tells the host, which polls the count, that the instance has changed.
    void CountChange() { ++m_changeCount; }
    /// [main]
    Result GetChangeCount(int32_t* count) { return Answer(count, m_changeCount.load()); }

    /// [any] In Hz.
    int32_t GetSampleRate() const { return m_sampleRate; }
    /// [main]
    virtual Result SetSampleRate(int32_t rate);
    /// [main]
    virtual void SetTimeCodeInfo(const SFicTimeCodeInfo& info) { m_timeCode = info; }
    /// [main]
    virtual Result SetPlugInSpec(const SFicPlugInSpec* spec) { return Answer(&m_spec, *spec); }
    /// [main]
    virtual Result GetPlugInSpec(SFicPlugInSpec* spec) { return Answer(spec, m_spec); }

    /// [main] The buffer holds 256 bytes and gets a C string.
    virtual Result GetPlugInPath(char* path) { return Answer(path, '\0'); }
    /// [main]
    virtual Result GetProcessString(int32_t /*key*/, StringPtr) { return kErrorNotSupported; }
    /// [main]
    virtual Result GetProcessShortValue(int16_t* value) { return Answer(value, 0); }
    /// [main]
    virtual Result GetDelaySamples(int32_t* samples) { return Answer(samples, 0); }
    /// [main]
    virtual Result ReleaseMIDINodes() { return kNoError; }

    /// [main] Answers `GetFlaggedValue` when the host's flags for the process share a bit with the mask, else 0.
    Result Op135(uint32_t mask, uint32_t* answer);

    // Controls. A bad index answers 0, false or an empty text, and sets nothing.

    /// [main] Before or during `Initialize`. The process owns the control from then on.
    void AddControl(std::unique_ptr<CPluginControl> control);
    /// [main] Makes room for that many controls in all, for a process that knows them before it adds them.
    void ReserveControls(int32_t count);
    /// [main] The process's; null for a bad index.
    CPluginControl* GetControl(int32_t index) const;
    /// [main]
    int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
    /// [main]
    virtual Result GetNumControls(int16_t* count) { return Answer(count, GetControlCount()); }
    /// [main]
    virtual Result GetControlValue(int32_t index, int32_t* value);

    /// [any] Stores the value, shows it and tells the host that it is current. A process whose controls have views
    /// must keep to the main thread.
    virtual Result SetControlValue(int32_t index, int32_t value);

    /// [main] A change by the user or the plug-in. It goes through the host, which records it and calls
    /// `SetControlValue`.
    virtual Result SetControlValueFromPlugIn(int32_t index, int32_t value);

    /// [main] Add the step to the value, up to the ends of the range.
    Result AdjustControlValue(int32_t index, int32_t step);
    /// [main]
    Result AdjustControlValueFromPlugIn(int32_t index, int32_t step);

    /// [any] Bracket a gesture. They nest; the host hears of the first touch and the last release.
    virtual Result TouchControl(int32_t index);
    /// [any]
    virtual Result ReleaseControl(int32_t index);

    /// [main]
    virtual Result GetNumControlSteps(int32_t index, int32_t* count);
    /// [main]
    virtual Result GetControlDefaultValue(int32_t index, int32_t* value);
    /// [main]
    virtual Result GetControlName(int32_t index, StringPtr name, int32_t maxLength, FourCharCode code);
    /// [main]
    virtual Result ControlValueToText(int32_t index, int32_t value, StringPtr text, int32_t maxLength);

    /// [main] Answers the code with which the control refuses the text.
    virtual Result TextToControlValue(int32_t index, int32_t* value, ConstStringPtr text);
    /// [main]
    virtual Result IsControlChar(int32_t index, char character, bool* allowed);

    /// [main] 1 for a bad index.
    virtual Result IsControlContinuous(int32_t index, int32_t* answer);
    /// [main]
    virtual Result GetControlByteProperty(int32_t index, int16_t* answer);
    /// [main]
    virtual Result GetControlExtraPropertyA(int32_t index, int32_t* answer);
    /// [main]
    virtual Result GetControlExtraPropertyB(int32_t index, int32_t* answer);
    /// [main]
    virtual Result GetControlHostNumber(int32_t index, int32_t* number);

    /// [main] 0 when there is no such control.
    virtual Result GetMasterBypassIndex(int32_t* index) { return Answer(index, 0); }
    /// [main]
    virtual Result IsBypassed(bool* bypassed) { return Answer(bypassed, false); }
    /// [main]
    virtual Result SetBypassed(bool) { return kNoError; }

    /// [main]
    virtual Result SetAutomationRamp(int32_t, const SFicAutoTimeRampData*) { return kNoError; }
    /// [main]
    virtual Result GetAutomationElements(int32_t, SFicTDMAutoElem** list) { return Answer(list, nullptr); }
    /// [main]
    virtual Result GetAutomationPointer(int32_t, void** pointer) { return Answer(pointer, nullptr); }

    /// [main] The type's table of that code, or null; see PageTable.h. It lives as long as the process.
    virtual const int16_t* GetPageTable(FourCharCode code);

    // The view. Without one, these do nothing.

    /// [main] The process's; null without a view.
    IProcessView* GetCustomView() const { return m_view.get(); }
    /// [main]
    virtual Result GetViewRect(Rect* rect);

    /// [main] The port stays the host's, and the view draws into it until the next call. Null takes the window away.
    virtual Result SetViewWindow(CGrafPort* port);
    /// [main]
    virtual Result SetViewPosition(Point position);
    /// [main]
    virtual Result DrawView(const Rect* rect);
    /// [main]
    virtual Result ViewMouseDown(const EventRecord* event);
    /// [main]
    virtual Result HandleKeyDown(const EventRecord* event, bool* handled);
    /// [main]
    virtual Result ActivateView();
    /// [main]
    virtual Result DeactivateView();
    /// [main]
    virtual Result GetControlAtPoint(Point point, int32_t* index);
    /// [main]
    virtual Result GetControlViewState(int32_t index, int16_t* highlighted, int16_t* color);
    /// [main]
    virtual Result SetControlViewState(int32_t index, int16_t highlighted, int16_t color);

    // Audio. The host changes connections only while the process does not render.

    /// [main]
    virtual Result GetNumInputs(int16_t* count) { return Answer(count, m_inputCount); }
    /// [main]
    virtual Result GetNumOutputs(int16_t* count) { return Answer(count, m_outputCount); }

    /// [any] Read on the audio thread too.
    virtual SRenderLayout GetRenderLayout() const { return {m_inputCount, m_outputCount, false}; }
    /// [main]
    virtual Result IsInputConnected(int32_t /*index*/, bool* answer) { return Answer(answer, true); }
    /// [main]
    virtual Result IsOutputFree(int32_t /*index*/, bool* answer) { return Answer(answer, false); }
    /// [main]
    virtual Result IsOutputConnected(int32_t /*index*/, bool* answer) { return Answer(answer, false); }
    /// [main] The connection stays the host's, and is used until `DisconnectInput`.
    virtual Result ConnectInput(int32_t /*index*/, SAudioConnection*) { return kNoError; }
    /// [main]
    virtual Result DisconnectInput(int32_t /*index*/) { return kNoError; }
    /// [main] The connection stays the host's, and is used until `DisconnectOutput`.
    virtual Result ConnectOutput(int32_t /*index*/, SAudioConnection*) { return kNoError; }
    /// [main]
    virtual Result DisconnectOutput(int32_t /*index*/) { return kNoError; }
    /// [main]
    virtual Result GetAudioFormat(int16_t, int16_t, SAudioFormat*) { return kNoError; }
    /// [main]
    virtual Result CheckAudioFormat(int16_t, int16_t, const SAudioFormat*) { return kNoError; }
    /// [main]
    virtual Result CopyInputTiming() { return kErrorNotSupported; }
    /// [main]
    virtual Result AddToCountA(int32_t* /*count*/) { return kNoError; }
    /// [main]
    virtual Result AddToCountB(int32_t* /*count*/) { return kNoError; }
    /// [main]
    virtual Result GetNumStemInfos(int32_t* /*count*/) { return kErrorNotSupported; }
    /// [main]
    virtual Result GetStemInfo(int32_t /*index*/, SFicPlugInStemInfo*) { return kErrorNotSupported; }

    /// [any] Whether a block was completed since the last call; true at first.
    bool TakeRenderedFlag() { return m_rendered.exchange(false); }

    // Meters

    /// [main]
    virtual Result GetNumMeters(int32_t* count) { return Answer(count, 0); }
    /// [main]
    virtual Result GetMeterValues(int32_t /*index*/, int32_t* value) { return Answer(value, 0); }
    /// [main]
    virtual Result GetMeterKind(int32_t /*index*/, uint8_t* kind) { return Answer(kind, 0); }
    /// [main]
    virtual Result CountMetersOfKind(uint8_t /*kind*/, int32_t* count) { return Answer(count, 0); }
    /// [main]
    virtual Result FindNthMeterOfKind(uint8_t /*kind*/, int32_t /*n*/, int32_t* index) { return Answer(index, 0); }
    /// [main]
    virtual Result IsClipIndicatorOn(bool* on) { return Answer(on, m_clipLatch); }
    /// [main]
    virtual Result ResetClipIndicator() { return Answer(&m_clipLatch, false); }

    // Chunks. `GetChunk` gets a buffer of the size that `GetChunkSize` answered.

    /// [main]
    virtual Result GetNumChunks(int32_t* count) { return Answer(count, 0); }
    /// [main]
    virtual Result GetChunkIDByIndex(int32_t index, FourCharCode* id);
    /// [main]
    virtual Result GetChunkName(FourCharCode /*id*/, StringPtr) { return kNoError; }
    /// [main]
    virtual Result GetChunkSize(FourCharCode id, int32_t* size);
    /// [main]
    virtual Result GetChunk(FourCharCode /*id*/, SFicPlugInChunk*) { return kErrorChunkNotHandled; }
    /// [main]
    virtual Result SetChunk(FourCharCode /*id*/, const SFicPlugInChunk*) { return kErrorChunkNotHandled; }
    /// [main]
    virtual Result CompareChunk(const SFicPlugInChunk*, bool* /*isEqual*/) { return kErrorChunkNotHandled; }

protected:
    CProcess();

    /// [main] A new root view, which the process then owns; null for none.
    virtual IProcessView* CreateCustomView() { return nullptr; }
    /// [main]
    virtual uint32_t GetFlaggedValue() { return 0; }

    int16_t m_inputCount = 0;
    int16_t m_outputCount = 0;
    bool m_clipLatch = false;
    std::atomic<bool> m_rendered = true;
    SFicTimeCodeInfo m_timeCode;

private:
    struct SControl;

    template <class Value, class Query>
    /// [main]
    Result AskControl(int32_t index, Value* answer, Query query, Value otherwise = {}) const;

    /// [main]
    Result SendControlRequest(FourCharCode code, int32_t index, int32_t value) const;
    /// [main]
    Result Serve(const SControlRequest& request);
    /// [main]
    int32_t GetAdjustedValue(int32_t index, int32_t step);
    /// [main]
    IControlView* FindControlView(int32_t index) const;

    CResourceFileUse m_resourceFileUse;
    CProcessType* m_type = nullptr;
    ProcessID m_id = 0;
    std::unique_ptr<IProcessLink> m_link;
    std::atomic<int32_t> m_sampleRate = kDefaultSampleRate;
    std::atomic<int32_t> m_changeCount = 0;
    SFicPlugInSpec m_spec;
    std::vector<std::unique_ptr<SControl>> m_controls;
    std::unique_ptr<IProcessView> m_view;
};
