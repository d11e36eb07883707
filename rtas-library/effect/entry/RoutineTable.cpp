// Which operation each of the host's routines reaches.

#include "platform/host/Gestalt.h"
#include "rtas-library/PageTable.h"
#include "rtas-library/effect/entry/EntryPoints.h"
#include "rtas-library/effect/entry/GroupRoutine.h"

namespace {

using Group = CProcessGroupInterface;
using Type = CProcessType;
using Process = CProcess;

// GetControlLabel passes this limit because its routine brings no length from the host;
// GetControlLabelEx passes the host's own.
constexpr int32_t kLabelLength = 31;

/// The host adds this to the length that it allows a value's text, as a mark that means nothing here.
constexpr int32_t kLengthMark = 100;

// Routines whose arguments or results are not quite those of their operations.

Result Idle(Process& process, const EventRecord*) {
    // The event is ignored. The answer is fixed, so a failure in here reaches the host only as an
    // exception that the dispatch turns into a result code.
    process.ServiceHostRequests();
    return kNoError;
}

// CallOperation returns what its operation returns as the routine's Result, so a wrapper like this
// one supplies the code where the member's own return does not serve as one.
Result GetViewRect(Process& process, Rect* rect) {
    process.GetViewRect(rect);
    return kNoError;
}

Result SetViewWindow(Process& process, CGrafPort* port) {
    process.SetViewWindow(port);
    return kNoError;
}

// The unnamed int32_t is ignored but has to stay in the list: CallOperation uses up the type and
// the process id and passes on every argument after them, so the parameters here must match what
// the host's routine still carries.
Result SetBypass(Process& process, int32_t, bool bypassed) {
    return process.SetBypassed(bypassed);
}

Result GetBypass(Process& process, int32_t, bool* bypassed) {
    return process.IsBypassed(bypassed);
}

// Asks for the same name as GetControlLabelEx does, with the page table code and the length fixed
// instead of chosen by the host.
Result GetControlLabel(Process& process, int32_t index, StringPtr name) {
    return process.GetControlName(index, name, kLabelLength, kGenericPageTable);
}

/// Answers the page in place of a result code.
Result FindPageEntry(Process& process, FourCharCode table, int16_t control) {
    // The page travels in the same return value as the codes of the dispatch: a missing process
    // still gives kErrorNoSuchProcess here, so a caller has to tell pages and codes apart by
    // value.
    return FindControlPage(process.GetPageTable(table), control);
}

/// Answers 1 or 0.
Result HasPageEntry(Process& process, FourCharCode table, int16_t control) {
    // Any page other than 0 counts as an entry: page 3 gives 1, and 0 gives 0.
    return FindPageEntry(process, table, control) != 0;
}

// CallOperation has already turned the host's TypeID into the type; the int32_t that follows it is
// accepted and ignored, as in the other wrappers for types below.
Result GetTypeInputCount(Type& type, int32_t, int16_t* count) {
    return type.GetNumInputs(count);
}

Result GetTypeOutputCount(Type& type, int32_t, int16_t* count) {
    return type.GetNumOutputs(count);
}

Result GetStemFormats(Type& type, int32_t, SFicPlugInStemFormats* formats) {
    return type.GetStemFormats(formats);
}

Result GetTypeCategory(Type& type, int32_t, uint32_t* category) {
    // A local is needed because GetGestaltValue writes a signed value while the host expects an
    // unsigned one. It starts at 0 and is copied whatever the result, so the host's category is
    // written after a failure too, with 0 if the call stored nothing.
    int32_t value = 0;
    const Result result = type.GetGestaltValue(kGestaltCategory, &value);
    *category = static_cast<uint32_t>(value);
    return result;
}

// Unpacks the two stem specifiers into plain values. Both pointers are read without a test, so the
// host has to supply both. The group's function takes the two channel counts first and then the
// two formats: one channel in and two out are passed as 1, 2, then the input's format, then the
// output's.
Result FindCompatibleType(Group& group, SFicPlugInSpec* spec, int32_t kind, const SStemSpecifier* input,
                          const SStemSpecifier* output) {
    return group.FindCompatibleType(spec, kind, input->channelCount, output->channelCount, input->format,
                                    output->format);
}

// The type and process ids lie inside the specifier, where CallOperation cannot see them as
// leading arguments. The wrapper therefore belongs to the group and calls CallOperation a second
// time with the ids taken out, which also brings the check for a missing process.
Result ValueToText(Group& group, const SControlSpecifier* control, int32_t value, StringPtr text, int32_t length) {
    // The mark is taken off once, and only from 100 upwards: 131 becomes 31, 100 becomes 0, and 99
    // stays 99. An unmarked length of 100 or more would be shortened as well, so a real limit that
    // large has to arrive with the mark: 200 gives 100.
    return CallOperation<&Process::ControlValueToText>(group, control->type, control->process, control->control, value,
                                                       text, length >= kLengthMark ? length - kLengthMark : length);
}

// The flags are cleared before the process is looked up, so the host reads 0 there even when the
// answer is kErrorNoSuchProcess. No other value is stored in them here.
Result GetControlLabelEx(Group& group, const SControlSpecifier* control, StringPtr name, int32_t length,
                         FourCharCode code, int16_t* flags) {
    *flags = 0;
    return CallOperation<&Process::GetControlName>(group, control->type, control->process, control->control, name,
                                                   length, code);
}

Result FindPageEntryEx(Group& group, const SProcessSpecifier* specifier, FourCharCode table, int16_t control,
                       int16_t firstPage, int16_t lastPage) {
    // An operation for CallOperation must be a template argument, a member or a plain function
    // whose first parameter names its owner. This lambda captures the host's arguments and cannot
    // be one, so WithProcess leads to the process instead. The answer is again a page, this time
    // searched for between firstPage and lastPage.
    return group.GetProcessType(specifier->type).WithProcess(specifier->process, [&](Process& process) {
        return FindControlPage(process.GetPageTable(table), control, firstPage, lastPage);
    });
}

// Serves operations that take the whole parameter specifier. The specifier is used twice: its type
// and process ids find the process, and a copy of it becomes the operation's first argument. The
// table spells out the remaining argument types, as in ForParameter with int16_t*, because the
// address of one particular instantiation is needed there.
template <auto Operation, class... Arguments>
Result ForParameter(Group& group, const SParamSpecifier* parameter, Arguments... arguments) {
    return CallOperation<Operation>(group, parameter->type, parameter->process, *parameter, arguments...);
}

// Routines that need no group.

Result EntryConstantZero() {
    // Reached without EntryRoutine, so it takes no lock and answers kNoError even while no group
    // exists.
    return kNoError;
}

// Neither id is looked up, so an unknown type or process gets the same false as a valid one.
Result ClearByte(TypeID, ProcessID, int32_t, bool* answer) {
    return Answer(answer, false);
}

// Selectors that share EntryConstantZero. Each is used as an index without a test, so it must be
// at least 0 and below kSelectorCount, and it should not also have a row in kRows, which it would
// override.
constexpr int32_t kConstantSelectors[] = {43, 56, 57, 58, 76, 77, 78, 83, 84, 112, 113, 114, 115, 116, 117, 118, 119};

struct SRow {
    int32_t selector;
    RoutineAddress routine;
};

// Taking the routine's own Function type lets the compiler check the signature before the cast
// erases it. After the cast nothing ties the address to its signature but the selector, so rows
// should be made through these two templates and not by hand.
template <class Routine>
SRow Row(typename Routine::Function function) {
    return {Routine::kSelector, reinterpret_cast<RoutineAddress>(function)};
}

// EntryRoutine's Arguments are not written out: the compiler deduces them from the Function type
// of the overload above. For EntryProcessIdle the first two arguments lead to the process and the
// last reaches Idle. An operation whose parameters do not fit the host's signature fails to
// compile. Without a Kind, a routine gets the scope and asks for the lock at every level.
template <class Routine, auto Operation, SRoutineKind Kind = kScopedLocked>
SRow Row() {
    return Row<Routine>(&EntryRoutine<Operation, Kind>);
}

// The order of rows does not matter, as each is stored by its selector. Two selectors may share an
// operation, as EntryGroupOp36 and EntryGroupOp37 do. The kind decides the guard: EntryDrawView
// runs without the lock while the level is below the default, EntryCloseMIDI also runs without it
// at the default level and takes it only above, and a kLocked row asks for it at every level.
// Changing a kind changes which calls of the host can overlap.
const SRow kRows[] = {
    // Views and events
    Row<EntryDrawView, &Process::DrawView, kLockedFromDefault>(),
    Row<EntryViewMouseDown, &Process::ViewMouseDown>(),
    Row<EntryHandleKeyDown, &Process::HandleKeyDown>(),
    Row<EntryProcessIdle, &Idle>(),
    Row<EntryGetViewRect, &GetViewRect>(),
    Row<EntryActivateView, &Process::ActivateView>(),
    Row<EntryDeactivateView, &Process::DeactivateView>(),
    Row<EntryHandleProcessEvent, &Type::HandleProcessEvent>(),
    Row<EntrySetViewWindow, &SetViewWindow, kScopedLockedFromDefault>(),
    Row<EntrySetViewPosition, &Process::SetViewPosition>(),
    Row<EntryGetControlAtPoint, &Process::GetControlAtPoint>(),
    Row<EntryGetControlViewState, &Process::GetControlViewState>(),
    Row<EntrySetControlViewState, &Process::SetControlViewState>(),

    // The group
    Row<EntryGetTypeName, &Group::GetTypeName>(),
    Row<EntryGetPlugInCodes, &Group::GetTypeIdentity>(),
    Row<EntrySetSampleRate, &Group::SetSampleRate>(),
    Row<EntryGetManufacturerName, &Group::GetManufacturerName>(),
    Row<EntrySetHostCallback, &Group::SetHostCallback>(),
    Row<EntryGroupOp16, &Group::Op16>(),
    Row<EntryGroupOp18, &Group::Op18>(),
    Row<EntryCreateProcess, &Group::CreateProcess>(),
    Row<EntryDeleteProcess, &Group::DeleteProcess>(),
    Row<EntryGetEnabledTypeCount, &Group::GetEnabledTypeCount>(),
    Row<EntryGroupOp35, &Group::Op35, kLocked>(),
    Row<EntryGroupOp36, &Group::Op36, kLocked>(),
    Row<EntryGroupOp37, &Group::Op36, kLocked>(),
    Row<EntrySetHostContext, &Group::SetHostContext, kLocked>(),
    Row<EntryFindTypeForChannels, &Group::FindTypeForChannels, kLocked>(),
    Row<EntryGroupOp69, &Group::Op69>(),
    Row<EntryGroupOp70, &Group::Op70>(),
    Row<EntryGroupOp72, &Group::Op72>(),
    Row<EntryGetGroupKind, &Group::GetGroupKind, kLockedAboveDefault>(),
    Row<EntryEnableTypesOfKind, &Group::EnableTypesOfKind, kLocked>(),
    Row<EntryGetGestaltValue, &Group::GetGestaltValue, kLocked>(),
    Row<EntrySetTimeCodeInfo, &Group::SetTimeCodeInfo>(),
    Row<EntryGroupOp122, &Group::Op122>(),
    Row<EntryGroupOp125, &Group::Op125>(),
    Row<EntryGroupOp136, &Group::Op136, kLocked>(),
    Row<EntryFindCompatibleType, &FindCompatibleType, kLocked>(),

    // Types
    Row<EntryGetTypeInputCount, &GetTypeInputCount>(),
    Row<EntryGetTypeOutputCount, &GetTypeOutputCount>(),
    Row<EntryTypeOp25, &Type::Op25>(),
    Row<EntryTypeOp59, &Type::Op59, kLocked>(),
    Row<EntryTypeOp79, &Type::Op79>(),
    Row<EntryGetTypeKind, &Type::GetKind, kLocked>(),
    Row<EntryTypeOp133, &Type::Op133>(),
    Row<EntryGetTypeCategory, &GetTypeCategory>(),
    Row<EntryGetStemFormats, &GetStemFormats>(),
    Row<EntryTypeOp166, &Type::Op166>(),
    Row<EntryTypeOp167, &Type::Op167>(),

    // Connections, formats and strings
    Row<EntryIsInputConnected, &Process::IsInputConnected>(),
    Row<EntryIsOutputFree, &Process::IsOutputFree>(),
    Row<EntryIsOutputConnected, &Process::IsOutputConnected>(),
    Row<EntryConnectInput, &Process::ConnectInput>(),
    Row<EntryConnectOutput, &Process::ConnectOutput>(),
    Row<EntryDisconnectInput, &Process::DisconnectInput>(),
    Row<EntryDisconnectOutput, &Process::DisconnectOutput>(),
    Row<EntryGetAudioFormat, &Process::GetAudioFormat, kLocked>(),
    Row<EntryCheckAudioFormat, &Process::CheckAudioFormat, kLocked>(),
    Row<EntryGetProcessString, &Group::GetProcessString, kLocked>(),

    // Controls
    Row<EntrySetBypass, &SetBypass>(),
    Row<EntryGetControlCount, &Process::GetNumControls, kLocked>(),
    Row<EntryControlOp41, &Process::GetControlByteProperty, kLocked>(),
    Row<EntryGetControlSteps, &Process::GetNumControlSteps, kLocked>(),
    Row<EntryGetControlLabel, &GetControlLabel, kLocked>(),
    Row<EntryGetControlValue, &Process::GetControlValue, kLocked>(),
    Row<EntrySetControlValueGesture, &Process::SetControlValueFromPlugIn, kLocked>(),
    Row<EntrySetAutomationRamp, &Process::SetAutomationRamp>(),
    Row<EntryGetBypass, &GetBypass>(),
    Row<EntryGetAutomationElements, &Process::GetAutomationElements, kLocked>(),
    Row<EntryGetAutomationPointer, &Process::GetAutomationPointer, kLocked>(),
    Row<EntryAdjustControlGesture, &Process::AdjustControlValueFromPlugIn>(),
    Row<EntryControlOp82, &Process::GetControlExtraPropertyA>(),
    Row<EntryGetControlHostNumber, &Process::GetControlHostNumber>(),
    Row<EntryControlOp88, &Process::IsControlContinuous>(),
    Row<EntryControlOp89, &Process::GetControlExtraPropertyB>(),
    Row<EntryValueToText, &ValueToText>(),
    Row<EntryGroupOp96, &ForParameter<&Process::Op96, int16_t*>, kLocked>(),
    Row<EntryGroupOp97, &ForParameter<&Process::Op97, int16_t, StringPtr>, kLocked>(),
    Row<EntrySetControlValue, &Process::SetControlValue>(),
    Row<EntryAdjustControlValue, &Process::AdjustControlValue>(),
    Row<EntryControlOp109, &Process::GetControlDefaultValue>(),
    Row<EntryGetControlChangeCount, &Process::GetChangeCount>(),
    Row<EntryGetControlLabelEx, &GetControlLabelEx, kLocked>(),
    Row<EntryGetMasterBypassIndex, &Process::GetMasterBypassIndex, kLocked>(),

    // Meters
    Row<EntryGetMeterCount, &Process::GetNumMeters, kLocked>(),
    Row<EntryGetMeterValues, &Process::GetMeterValues, kLocked>(),
    Row<EntryGetMeterKind, &Process::GetMeterKind>(),
    Row<EntryCountMetersOfKind, &Process::CountMetersOfKind>(),
    Row<EntryFindNthMeterOfKind, &Process::FindNthMeterOfKind>(),
    Row<EntryIsClipIndicatorOn, &Process::IsClipIndicatorOn>(),
    Row<EntryResetClipIndicator, &Process::ResetClipIndicator>(),

    // Chunks
    Row<EntryGetChunkCount, &Process::GetNumChunks, kLocked>(),
    Row<EntryGetChunkID, &Process::GetChunkIDByIndex, kLocked>(),
    Row<EntryGetChunkName, &Process::GetChunkName, kLocked>(),
    Row<EntryGetChunkSize, &Process::GetChunkSize, kLocked>(),
    Row<EntryGetChunk, &Group::GetProcessChunk, kLocked>(),
    Row<EntrySetChunk, &Group::SetProcessChunk, kLocked>(),
    Row<EntryCompareChunk, &Group::CompareProcessChunk, kLocked>(),

    // Page tables, plug-in specs and stems
    Row<EntryFindPageEntry, &FindPageEntry, kLocked>(),
    Row<EntryFindPageEntryEx, &FindPageEntryEx, kLocked>(),
    Row<EntryHasPageEntry, &HasPageEntry, kLocked>(),
    Row<EntrySetPlugInSpec, &Process::SetPlugInSpec>(),
    Row<EntryGetPlugInSpec, &Process::GetPlugInSpec>(),
    Row<EntryGetStemCount, &Process::GetNumStemInfos>(),
    Row<EntryGetStemInfo, &Process::GetStemInfo>(),

    // Other values of a process
    Row<EntryGetProcessShortValue, &Process::GetProcessShortValue>(),
    Row<EntryCloseMIDI, &Process::ReleaseMIDINodes, kScopedLockedAboveDefault>(),
    Row<EntryProcessOp145, &Process::GetDelaySamples>(),
    Row<EntryProcessOp23, &Process::Op23>(),
    Row<EntryProcessOp24, &Process::Op24>(),
    Row<EntryProcessOp50, &Process::Op50>(),
    Row<EntryProcessOp52, &Process::Op52>(),
    Row<EntryProcessOp55, &Process::Op55, kLocked>(),
    Row<EntryProcessOp71, &Process::Op71, kLocked>(),
    Row<EntryProcessOp85, &Process::Op85>(),
    Row<EntryProcessOp101, &Process::CopyInputTiming, kLocked>(),
    Row<EntryProcessOp102, &Process::Op102, kLocked>(),
    Row<EntryProcessOp103, &Process::Op103, kLocked>(),
    Row<EntryProcessOp104, &Process::AddToCountA, kLocked>(),
    Row<EntryProcessOp105, &Process::AddToCountB, kLockedAboveDefault>(),
    Row<EntryGroupOp123, &Group::Op123>(),
    Row<EntryGroupOp124, &Group::Op124>(),
    Row<EntryProcessOp130, &Process::Op130>(),
    Row<EntryProcessOp135, &Process::Op135>(),
    Row<EntryProcessOp141, &Process::Op141>(),
    Row<EntryProcessOp142, &Process::Op142>(),
    Row<EntryProcessOp143, &Process::Op143>(),
    Row<EntryProcessOp151, &Process::Op151>(),
    Row<EntryProcessOp152, &Process::Op152>(),
    Row<EntryProcessOp153, &Process::Op153>(),
    Row<EntryProcessOp154, &Process::Op154>(),
    Row<EntryProcessOp155, &Process::Op155>(),
    Row<EntryProcessOp156, &Process::Op156>(),
    Row<EntryProcessOp157, &Process::Op157>(),
    Row<EntryProcessOp160, &Process::Op160>(),
    Row<EntryProcessOp161, &Process::Op161>(),
    Row<EntryProcessOp162, &Process::Op162>(),
    Row<EntryProcessOp163, &Process::Op163>(),
    Row<EntryProcessOp164, &Process::Op164>(),
    Row<EntryProcessOp165, &Process::Op165>(),
    Row<EntryProcessOp168, &Process::Op168>(),
    Row<EntryProcessOp169, &Process::Op169>(),
    Row<EntryProcessOp170, &Process::Op170>(),
    Row<EntryProcessOp171, &Process::Op171>(),
    Row<EntryProcessOp172, &Process::Op172>(),
    Row<EntryProcessOp173, &Process::Op173>(),
    Row<EntryClearByte98>(&ClearByte),
};

// Indexed by selector, so that a lookup is one array access. kRows and kConstantSelectors have to
// stay defined above it, since objects of one file that are initialised at load are initialised in
// the order of their definitions.
const std::array<RoutineAddress, kSelectorCount> kRoutines = [] {
    // Starts with null everywhere; a selector that neither loop fills stays null, which
    // GetEntryRoutine reports as kErrorNoSuchRoutine.
    std::array<RoutineAddress, kSelectorCount> routines = {};
    // The index is not tested, so a row's selector must lie within the array. Of two rows with the
    // same selector the later one stays.
    for (const SRow& row : kRows)
        routines[row.selector] = row.routine;
    // Runs after the rows, so a selector present in both lists ends up with the constant routine.
    for (const int32_t selector : kConstantSelectors)
        routines[selector] = reinterpret_cast<RoutineAddress>(&EntryConstantZero);
    return routines;
}();

} // namespace

// Needs neither a group nor the lock, since it only reads the finished table. Selector -1 fails
// the range test and gives null, while 43 gives the address of EntryConstantZero. The caller has
// to convert the address back to the function type that belongs to the selector before calling it.
Result GetEntryRoutine(int32_t selector, RoutineAddress* routine) {
    *routine = selector >= 0 && selector < kSelectorCount ? kRoutines[selector] : nullptr;
    return *routine ? kNoError : kErrorNoSuchRoutine;
}
