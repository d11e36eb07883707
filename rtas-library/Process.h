#pragma once

#include "rtas-library/AdaptorPlugIn.h"
#include "rtas-library/PluginControl.h"
#include "rtas-library/ProcessView.h"
#include "rtas-library/ReservedOperations.h"
#include "rtas-library/ResourceFile.h"
#include "rtas-library/Unknown.h"

class CProcessType;

constexpr int32_t kDefaultSampleRate = 44100;

/// One instance of a plug-in. Its operations are what the host's routines reach; they run on the host's main thread
/// unless they say otherwise. Indexes count from 1.
class CProcess : public virtual DOA::IUnknown, public CReservedProcessOperations {
public:
    virtual ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    /// For the type, before `Initialize`: tells the process where it belongs and links it to the host.
    void Join(CProcessType& type, ProcessID id);

    /// Makes the view when the host can show one. Throws what making it throws.
    virtual void Initialize();

    /// Null until the process has joined a type.
    CProcessType* GetProcessType() const { return m_type; }
    ProcessID GetProcessID() const { return m_id; }

    /// That of its type; 0 without one.
    int32_t GetKind() const;

    // The host

    /// Null when the host does not know the process.
    IProcessLink* GetHostLink() const { return m_link.get(); }

    /// 0 without a host that takes requests.
    int32_t GetHostConnectionID() const { return m_link ? m_link->GetConnectionID() : 0; }

    /// Answers the host's pending control requests, for two ticks at most.
    void ServiceHostRequests();

    /// Tells the host, which polls the count, that the instance has changed. Any thread.
    void CountChange() { ++m_changeCount; }
    Result GetChangeCount(int32_t* count) { return Answer(count, m_changeCount.load()); }

    /// In Hz. Any thread.
    int32_t GetSampleRate() const { return m_sampleRate; }
    virtual Result SetSampleRate(int32_t rate);
    virtual void SetTimeCodeInfo(const SFicTimeCodeInfo& info) { m_timeCode = info; }
    virtual Result SetPlugInSpec(const SFicPlugInSpec* spec) { return Answer(&m_spec, *spec); }
    virtual Result GetPlugInSpec(SFicPlugInSpec* spec) { return Answer(spec, m_spec); }

    /// The buffer holds 256 bytes and gets a C string.
    virtual Result GetPlugInPath(char* path) { return Answer(path, '\0'); }
    virtual Result GetProcessString(int32_t /*key*/, StringPtr) { return kErrorNotSupported; }
    virtual Result GetProcessShortValue(int16_t* value) { return Answer(value, 0); }
    virtual Result GetDelaySamples(int32_t* samples) { return Answer(samples, 0); }
    virtual Result ReleaseMIDINodes() { return kNoError; }

    /// Answers `GetFlaggedValue` when the host's flags for the process share a bit with the mask, else 0.
    Result Op135(uint32_t mask, uint32_t* answer);

    // Controls. A bad index answers 0, false or an empty text, and sets nothing.

    /// Before or during `Initialize`.
    void AddControl(std::unique_ptr<CPluginControl> control);
    CPluginControl* GetControl(int32_t index) const;
    int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
    virtual Result GetNumControls(int16_t* count) { return Answer(count, GetControlCount()); }
    virtual Result GetControlValue(int32_t index, int32_t* value);

    /// Stores the value, shows it and tells the host that it is current. Any thread, but a process whose controls have
    /// views must keep to the main thread.
    virtual Result SetControlValue(int32_t index, int32_t value);

    /// A change by the user or the plug-in. It goes through the host, which records it and calls `SetControlValue`.
    virtual Result SetControlValueFromPlugIn(int32_t index, int32_t value);

    /// Add the step to the value, up to the ends of the range.
    Result AdjustControlValue(int32_t index, int32_t step);
    Result AdjustControlValueFromPlugIn(int32_t index, int32_t step);

    /// Bracket a gesture. They nest; the host hears of the first touch and the last release. Any thread.
    virtual Result TouchControl(int32_t index);
    virtual Result ReleaseControl(int32_t index);

    virtual Result GetNumControlSteps(int32_t index, int32_t* count);
    virtual Result GetControlDefaultValue(int32_t index, int32_t* value);
    virtual Result GetControlName(int32_t index, StringPtr name, int32_t maxLength, FourCharCode code);
    virtual Result ControlValueToText(int32_t index, int32_t value, StringPtr text, int32_t maxLength);

    /// Answers the code with which the control refuses the text.
    virtual Result TextToControlValue(int32_t index, int32_t* value, ConstStringPtr text);
    virtual Result IsControlChar(int32_t index, char character, bool* allowed);

    /// 1 for a bad index.
    virtual Result IsControlContinuous(int32_t index, int32_t* answer);
    virtual Result GetControlByteProperty(int32_t index, int16_t* answer);
    virtual Result GetControlExtraPropertyA(int32_t index, int32_t* answer);
    virtual Result GetControlExtraPropertyB(int32_t index, int32_t* answer);
    virtual Result GetControlHostNumber(int32_t index, int32_t* number);

    /// 0 when there is no such control.
    virtual Result GetMasterBypassIndex(int32_t* index) { return Answer(index, 0); }
    virtual Result IsBypassed(bool* bypassed) { return Answer(bypassed, false); }
    virtual Result SetBypassed(bool) { return kNoError; }

    virtual Result SetAutomationRamp(int32_t, const SFicAutoTimeRampData*) { return kNoError; }
    virtual Result GetAutomationElements(int32_t, SFicTDMAutoElem** list) { return Answer(list, nullptr); }
    virtual Result GetAutomationPointer(int32_t, void** pointer) { return Answer(pointer, nullptr); }

    /// The type's table of that code, or null; see PageTable.h. It lives as long as the process.
    virtual const int16_t* GetPageTable(FourCharCode code);

    // The view. Without one, these do nothing.

    IProcessView* GetCustomView() const { return m_view.get(); }
    virtual Result GetViewRect(Rect* rect);

    /// Null takes the window away.
    virtual Result SetViewWindow(CGrafPort* port);
    virtual Result SetViewPosition(Point position);
    virtual Result DrawView(const Rect* rect);
    virtual Result ViewMouseDown(const EventRecord* event);
    virtual Result HandleKeyDown(const EventRecord* event, bool* handled);
    virtual Result ActivateView();
    virtual Result DeactivateView();
    virtual Result GetControlAtPoint(Point point, int32_t* index);
    virtual Result GetControlViewState(int32_t index, int16_t* highlighted, int16_t* color);
    virtual Result SetControlViewState(int32_t index, int16_t highlighted, int16_t color);

    // Audio. The host changes connections only while the process does not render.

    virtual Result GetNumInputs(int16_t* count) { return Answer(count, m_inputCount); }
    virtual Result GetNumOutputs(int16_t* count) { return Answer(count, m_outputCount); }

    /// Audio thread, too.
    virtual SRenderLayout GetRenderLayout() const { return {m_inputCount, m_outputCount, false}; }
    virtual Result IsInputConnected(int32_t /*index*/, bool* answer) { return Answer(answer, true); }
    virtual Result IsOutputFree(int32_t /*index*/, bool* answer) { return Answer(answer, false); }
    virtual Result IsOutputConnected(int32_t /*index*/, bool* answer) { return Answer(answer, false); }
    virtual Result ConnectInput(int32_t /*index*/, SAudioConnection*) { return kNoError; }
    virtual Result DisconnectInput(int32_t /*index*/) { return kNoError; }
    virtual Result ConnectOutput(int32_t /*index*/, SAudioConnection*) { return kNoError; }
    virtual Result DisconnectOutput(int32_t /*index*/) { return kNoError; }
    virtual Result GetAudioFormat(int16_t, int16_t, SAudioFormat*) { return kNoError; }
    virtual Result CheckAudioFormat(int16_t, int16_t, const SAudioFormat*) { return kNoError; }
    virtual Result CopyInputTiming() { return kErrorNotSupported; }
    virtual Result AddToCountA(int32_t* /*count*/) { return kNoError; }
    virtual Result AddToCountB(int32_t* /*count*/) { return kNoError; }
    virtual Result GetNumStemInfos(int32_t* /*count*/) { return kErrorNotSupported; }
    virtual Result GetStemInfo(int32_t /*index*/, SFicPlugInStemInfo*) { return kErrorNotSupported; }

    /// Whether a block was completed since the last call; true at first.
    bool TakeRenderedFlag() { return m_rendered.exchange(false); }

    // Meters

    virtual Result GetNumMeters(int32_t* count) { return Answer(count, 0); }
    virtual Result GetMeterValues(int32_t /*index*/, int32_t* value) { return Answer(value, 0); }
    virtual Result GetMeterKind(int32_t /*index*/, uint8_t* kind) { return Answer(kind, 0); }
    virtual Result CountMetersOfKind(uint8_t /*kind*/, int32_t* count) { return Answer(count, 0); }
    virtual Result FindNthMeterOfKind(uint8_t /*kind*/, int32_t /*n*/, int32_t* index) { return Answer(index, 0); }
    virtual Result IsClipIndicatorOn(bool* on) { return Answer(on, m_clipLatch); }
    virtual Result ResetClipIndicator() { return Answer(&m_clipLatch, false); }

    // Chunks. `GetChunk` gets a buffer of the size that `GetChunkSize` answered.

    virtual Result GetNumChunks(int32_t* count) { return Answer(count, 0); }
    virtual Result GetChunkIDByIndex(int32_t index, FourCharCode* id);
    virtual Result GetChunkName(FourCharCode /*id*/, StringPtr) { return kNoError; }
    virtual Result GetChunkSize(FourCharCode id, int32_t* size);
    virtual Result GetChunk(FourCharCode /*id*/, SFicPlugInChunk*) { return kErrorChunkNotHandled; }
    virtual Result SetChunk(FourCharCode /*id*/, const SFicPlugInChunk*) { return kErrorChunkNotHandled; }
    virtual Result CompareChunk(const SFicPlugInChunk*, bool* /*isEqual*/) { return kErrorChunkNotHandled; }

protected:
    CProcess();

    /// A new root view, which the process then owns; null for none.
    virtual IProcessView* CreateCustomView() { return nullptr; }
    virtual uint32_t GetFlaggedValue() { return 0; }

    int16_t m_inputCount = 0;
    int16_t m_outputCount = 0;
    bool m_clipLatch = false;
    std::atomic<bool> m_rendered = true;
    SFicTimeCodeInfo m_timeCode;

private:
    struct SControl;

    template <class Value, class Query>
    Result AskControl(int32_t index, Value* answer, Query query, Value otherwise = {}) const;

    Result SendControlRequest(FourCharCode code, int32_t index, int32_t value) const;
    Result Serve(const SControlRequest& request);
    int32_t GetAdjustedValue(int32_t index, int32_t step);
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
