/*
 * Joins an effect's controls, meters, strings and chunks to the calls of the host. `Initialize`
 * copies the channel layout from the type, lets the derived class set itself up, and then sizes
 * the meter arrays and counts the controls worth saving. The state of the controls is saved as
 * named entries in their own units, and loading or comparing looks each control up by that name
 * and converts the entry to a host value. The master bypass stays out of loading and comparing.
 * Meters are read separately for the view and for the host.
 */
#include "rtas-library/effect/EffectProcess.h"
#include "rtas-library/views/ItemListView.h"

#include "rtas-library/DAEError.h"
#include "rtas-library/effect/EffectGroup.h"

#include <optional>

namespace {

const CPluginControl_Continuous* AsContinuous(const CPluginControl* control) {
    return dynamic_cast<const CPluginControl_Continuous*>(control);
}

const CPluginControl_Discrete* AsDiscrete(const CPluginControl* control) {
    return dynamic_cast<const CPluginControl_Discrete*>(control);
}

std::string GetEntryName(const CPluginControl& control) {
    // A name in the data ends at its first NUL.
    return CodeToText(control.GetControlID()).c_str();
}

// Continuous controls are stored as doubles and discrete ones as whole numbers, so an entry is
// looked up only in the form that its control uses. Empty when there is no such entry or the
// control is of neither kind.
std::optional<int32_t> FindStoredHostValue(ChunkDataParser& state, const CPluginControl& control) {
    double real = 0;
    if (AsContinuous(&control) && state.LookUpDouble(GetEntryName(control), &real))
        return AsContinuous(&control)->ContinuousToHostValue(real);
    int32_t whole = 0;
    if (AsDiscrete(&control) && state.LookUpLong(GetEntryName(control), &whole))
        return AsDiscrete(&control)->ConvertToControlValue(whole);
    return std::nullopt;
}

std::string GetValueText(const CPluginControl& control, int32_t hostValue) {
    char text[kMaxStringLength + 1] = {};
    control.GetValueString(text, kMaxStringLength, hostValue);
    return text;
}

bool MatchesStoredValue(ChunkDataParser& state, const CPluginControl& control) {
    const std::optional<int32_t> stored = FindStoredHostValue(state, control);
    // A control that the state does not mention counts as equal.
    if (!stored)
        return true;
    if (const auto* discrete = AsDiscrete(&control))
        return *stored == discrete->ConvertToControlValue(discrete->GetDiscreteValue());
    // Not null here: a value was found, and the control is not discrete, so it is continuous.
    const auto* continuous = AsContinuous(&control);
    const int32_t current = continuous->ContinuousToHostValue(continuous->GetContinuousValue());
    // Continuous values are compared as the text the user sees, so two values that both read
    // "-6.0" are equal even when their host values differ slightly.
    return GetValueText(control, *stored) == GetValueText(control, current);
}

} // namespace

CEffectProcess::CEffectProcess() {
    // Must be the first chunk added, since `GetOfferedChunks` drops the first entry when there are
    // no controls to save.
    AddChunk(kControlStateChunkID, "Complete Controls State", kMeasuredChunkSize);
}

void CEffectProcess::Initialize() {
    // Without an effect type, the counts and formats keep the values they had.
    if (auto* type = dynamic_cast<CEffectType*>(GetProcessType())) {
        type->GetNumInputs(&m_inputCount);
        type->GetNumOutputs(&m_outputCount);
        type->GetStemFormats(&m_stemFormats);
        type->GetGestaltValue(kGestaltSideChain, &m_extraInput);
    }
    m_meters.Attach(*this);
    OnInitialize();
    // Sized after `OnInitialize`, so that the meters added there have room. A meter added later
    // would not be covered by these arrays.
    m_meterValues.assign(m_meters.GetCount(), 0);
    m_meterClips.assign(m_meters.GetCount(), false);
    CProcess::Initialize();
    // Needs the final controls and exclusions: 5 controls with 1 excluded id give 4. At 0 the
    // control state is no longer offered as a chunk.
    m_storedControlCount = GetControlCount() - static_cast<int32_t>(m_excludedIDs.size());
}

CEffectGroup* CEffectProcess::GetEffectGroup() const {
    return GetProcessType() ? dynamic_cast<CEffectGroup*>(GetProcessType()->GetGroup()) : nullptr;
}

SRenderLayout CEffectProcess::GetRenderLayout() const {
    // The channels of the stems follow the main outputs: 2 outputs and 6 stem channels make 8.
    return {m_inputCount, m_outputCount + GetStemChannelCount(), m_extraInputConnected};
}

Result CEffectProcess::HandleKeyDown(const EventRecord* event, bool* handled) {
    CProcess::HandleKeyDown(event, handled);
    // The base class has the first go at the key; `HandleUnclaimedKey` runs only if it was not
    // handled there.
    return Answer(handled, *handled || HandleUnclaimedKey(event));
}

Result CEffectProcess::GetPlugInPath(char* path) {
    *path = '\0';
    // Without an effect group, the caller gets an empty path and no error.
    if (CEffectGroup* group = GetEffectGroup())
        group->GetPlugInPath(path);
    return kNoError;
}

Result CEffectProcess::GetProcessString(int32_t key, StringPtr text) {
    // An unknown key leaves the text as it was and still succeeds.
    if (const auto entry = m_strings.find(key); entry != m_strings.end())
        SetLengthPrefixedString(text, entry->second);
    return kNoError;
}

Result CEffectProcess::GetStemInfo(int32_t index, SFicPlugInStemInfo* info) {
    m_stems.CopyAOSInfoDescriptor(index, info);
    return kNoError;
}

bool CEffectProcess::SetMasterBypassControl(int32_t index) {
    m_masterBypass = index;
    const CPluginControl* control = AsDiscrete(GetControl(index));
    if (!control || control->GetControlID() == 0)
        return false;
    // Keeps the bypass out of the saved state. `Initialize` counts the exclusions at its end, so
    // the control should be set before that, for instance in `OnInitialize`.
    ExcludeControlID(control->GetControlID());
    return true;
}

Result CEffectProcess::IsBypassed(bool* bypassed) {
    // Stays at the minimum when there is no bypass control. Otherwise 0 and above count as
    // bypassed.
    int32_t value = kMinHostValue;
    if (m_masterBypass != 0)
        GetControlValue(m_masterBypass, &value);
    return Answer(bypassed, value >= 0);
}

Result CEffectProcess::SetBypassed(bool bypassed) {
    // Without a bypass control the request is accepted and changes nothing.
    return m_masterBypass == 0 ? kNoError : SetControlValue(m_masterBypass, bypassed ? kMaxHostValue : kMinHostValue);
}

CProcessMeter& CEffectProcess::AddMeter(std::unique_ptr<CProcessMeter> meter) {
    // The reference is taken before the move, which empties the pointer; from then on the meter
    // belongs to `m_meters`.
    CProcessMeter& added = *DAEThrowIfNull(meter.get());
    m_meters.Add(std::move(meter));
    return added;
}

void CEffectProcess::RefreshMeters(std::span<int32_t> values, std::span<uint8_t> clips) {
    // The view is a reader of its own and brings its own arrays, so it does not write over the
    // values kept for the host.
    m_meters.Update(EMeterReader::kView, values, clips, CProcessMeters::kAllMeters, nullptr, false);
}

void CEffectProcess::UpdateHostMeters(int32_t index, int32_t* value, bool reset) {
    m_meters.Update(EMeterReader::kHost, m_meterValues, m_meterClips, index, value, reset);
}

Result CEffectProcess::GetMeterValues(int32_t index, int32_t* value) {
    UpdateHostMeters(index, value, false);
    return kNoError;
}

Result CEffectProcess::GetMeterKind(int32_t index, uint8_t* kind) {
    const CProcessMeter* meter = m_meters.Get(index);
    return Answer(kind, meter ? meter->GetKind() : 0);
}

Result CEffectProcess::CountMetersOfKind(uint8_t kind, int32_t* count) {
    return Answer(count, m_meters.CountMetersOfKind(kind));
}

Result CEffectProcess::FindNthMeterOfKind(uint8_t kind, int32_t n, int32_t* index) {
    return Answer(index, m_meters.FindNthMeterOfKind(kind, n));
}

Result CEffectProcess::IsClipIndicatorOn(bool* on) {
    // Once the latch is set, the meters are not asked again here.
    if (!m_clipLatch) {
        UpdateHostMeters(CProcessMeters::kAllMeters, nullptr, false);
        m_clipLatch = std::ranges::any_of(m_meterClips, [](uint8_t clipped) { return clipped != 0; });
    }
    return CProcess::IsClipIndicatorOn(on);
}

Result CEffectProcess::ResetClipIndicator() {
    // Passes the reset on to the meters as well as to the base class, as clips still held there
    // could set the latch again at the next question.
    UpdateHostMeters(CProcessMeters::kAllMeters, nullptr, true);
    return CProcess::ResetClipIndicator();
}

void CEffectProcess::AddChunk(FourCharCode id, std::string name, int32_t dataSize) {
    m_chunks.push_back({id, std::move(name), dataSize});
}

std::span<const CEffectProcess::SChunkEntry> CEffectProcess::GetOfferedChunks() const {
    // With two added chunks, the host is offered three entries while there are controls to save,
    // and two when there are none.
    return std::span(m_chunks).subspan(m_storedControlCount == 0 ? 1 : 0);
}

Result CEffectProcess::GetNumChunks(int32_t* count) {
    return Answer(count, GetOfferedChunks().size());
}

Result CEffectProcess::GetChunkIDByIndex(int32_t index, FourCharCode* id) {
    const std::span chunks = GetOfferedChunks();
    // The host counts chunks from 1, so index 1 is the first one offered. Anything out of range is
    // left to the base class.
    if (index < 1 || index > std::ssize(chunks))
        return CProcess::GetChunkIDByIndex(index, id);
    return Answer(id, chunks[index - 1].id);
}

Result CEffectProcess::GetChunkName(FourCharCode id, StringPtr name) {
    for (const SChunkEntry& chunk : m_chunks) {
        if (chunk.id == id)
            SetLengthPrefixedString(name, chunk.name);
    }
    return kNoError;
}

ChunkDataParser CEffectProcess::CaptureControlState() const {
    ChunkDataParser state;
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        const CPluginControl* control = GetControl(index);
        // Excluded controls are skipped, and so are those that are neither continuous nor
        // discrete.
        if (m_excludedIDs.contains(control->GetControlID()))
            continue;
        if (const auto* continuous = AsContinuous(control))
            state.AppendDouble(GetEntryName(*control), continuous->GetContinuousValue());
        else if (const auto* discrete = AsDiscrete(control))
            state.AppendLong(GetEntryName(*control), discrete->GetDiscreteValue());
    }
    return state;
}

Result CEffectProcess::GetChunkSize(FourCharCode id, int32_t* size) {
    // Handled before the search, because this chunk also has an entry in the list, but its size
    // depends on the controls and is measured anew each time.
    if (id == kControlStateChunkID)
        return Answer(size, CaptureControlState().MeasureChunk());
    const auto chunk = std::ranges::find(m_chunks, id, &SChunkEntry::id);
    // A negative size means that it is not fixed, and the base class answers. A fixed size of 100
    // is reported as 100 plus the header.
    if (chunk == m_chunks.end() || chunk->dataSize < 0)
        return CProcess::GetChunkSize(id, size);
    return Answer(size, kChunkHeaderSize + chunk->dataSize);
}

Result CEffectProcess::GetChunk(FourCharCode id, SFicPlugInChunk* chunk) {
    return id == kControlStateChunkID ? CaptureControlState().WriteTo(chunk) : CProcess::GetChunk(id, chunk);
}

Result CEffectProcess::SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) {
    if (id != kControlStateChunkID)
        return kNoError;
    // Must come before the loop, where `ApplyStoredControlValue` reads the loaded state.
    LoadControlState(chunk);
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        // The bypass keeps its present value, even if the chunk has an entry for it. The results
        // are not looked at, so one control that fails does not stop the others.
        if (index != m_masterBypass)
            ApplyStoredControlValue(index, false);
    }
    return kNoError;
}

Result CEffectProcess::ApplyStoredControlValue(int32_t index, bool quiet) {
    const CPluginControl* control = GetControl(index);
    if (!AsContinuous(control) && !AsDiscrete(control))
        return kErrorUnexpected;
    const std::optional<int32_t> value = FindStoredHostValue(m_loadedState, *control);
    // A control without an entry keeps its value, and that is no error.
    if (!value)
        return kNoError;
    return quiet ? SetControlValue(index, *value) : SetControlValueFromPlugIn(index, *value);
}

Result CEffectProcess::CompareChunk(const SFicPlugInChunk* chunk, bool* isEqual) {
    ChunkDataParser state;
    // Any other chunk leaves the state empty, so every control counts as equal and the answer is
    // true.
    if (chunk->chunkID == kControlStateChunkID)
        state.ReadFrom(chunk);
    bool equal = true;
    for (int32_t index = 1; equal && index <= GetControlCount(); ++index)
        equal = index == m_masterBypass || MatchesStoredValue(state, *GetControl(index));
    return isEqual ? Answer(isEqual, equal) : kNoError;
}

CPlugInView* CEffectProcess::CreateCustomView() {
    // -1 stands for no view resource, and the null tells the caller that there is no custom view.
    if (m_viewResourceID == -1)
        return nullptr;
    auto view = std::make_unique<CDialogView>();
    view->SetDialogID(m_viewResourceID);
    // The caller takes ownership of the view.
    return view.release();
}
