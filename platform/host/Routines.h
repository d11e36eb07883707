/*
 * Ties the operations that a host can ask of a plug-in to a number and a C++ signature, joined in
 * one alias. A caller hands a selector to a `GetRoutineProc`, receives an untyped `RoutineAddress`
 * through the out pointer, and casts it to the `Function` of the alias with that selector before
 * calling. The ids of a type and a process travel as leading arguments, so the address itself is
 * bound to no instance. The outcome returns as a `Result`, other data through pointers that the
 * caller supplies. No compiler checks the cast, so a selector and its signature must change on
 * both sides together.
 */
#pragma once

#include "platform/host/Engine.h"

namespace Quarx::Platform {
// Just a pointer to it appears here, in `NewPlugInProc`, so this declaration is enough and the
// class's header stays out. It has to stand in `Quarx::Platform`: declared inside `Host` it would
// name a different class, and a function that takes the real `CBundle*` would no longer match the
// type.
class CBundle;
}

namespace Quarx::Platform::Port {
// `EntrySetViewWindow` spells out `Port::CGrafPort*`, which compiles only once the class is
// declared in that namespace. The class stays incomplete here, so code that looks inside the port
// must include its definition.
class CGrafPort;
}

/// The ways in which a host can call a plug-in. Both sides are compiled against these signatures; the operations of
/// `CProcessGroup`, `CProcessType` and `CProcess` say what the arguments mean. Indexes count from 1.
namespace Quarx::Platform::Host {

// One more than the highest selector, not the number of aliases below. Selectors start at 0 with
// `EntryDrawView` and end at 173 with `EntryProcessOp173`, so a table of this size can be indexed
// by the selector itself. Some numbers in between, such as 11, 13 and 21, have no alias.
// `GetRoutineProc` takes a signed selector, so comparing with this bound alone does not exclude
// negative numbers. A new selector of 174 or more has to raise it.
constexpr int32_t kSelectorCount = 174;

/// An entry routine, to be cast to the `Function` of its selector.
using RoutineAddress = void (*)();

using NewPlugInProc = Result (*)(CBundle* bundle);
using ClosePlugInProc = void (*)();
using GetRoutineProc = Result (*)(int32_t selector, RoutineAddress* routine);

// Names a function of type `NewPlugInProc`. The language does not connect this text with the
// function, so renaming one without the other still compiles and shows up only when the symbol is
// looked up. The function needs C linkage, because C++ would otherwise add its argument types to
// the exported name.
constexpr const char* kNewPlugInExport = "NewMachOPlugIn";
// Names a function of type `ClosePlugInProc`, which takes no argument and returns nothing, so
// closing cannot report a failure to its caller. This symbol and the one for opening are the
// functions themselves, whereas the descriptor's symbol must first be read to obtain the pointer
// that is called.
constexpr const char* kClosePlugInExport = "CloseMachOPlugIn";
/// A data word that holds a `GetRoutineProc`.
constexpr const char* kRoutineDescriptorExport = "_PI_GetRoutineDescriptor";

// Joins a selector to the full argument list, with nothing added in front. It suits operations on
// the group, such as `EntrySetSampleRate`, and those that find their type and process inside a
// record, such as `EntryValueToText` with its `SControlSpecifier`. An empty list is allowed:
// `EntryGetGroupKind` becomes `Result (*)()`, so its one way to answer is the `Result`. The struct
// holds no data and serves only as a compile-time name, which makes two aliases with equal
// arguments but different selectors distinct types.
template <int32_t Selector, class... Arguments>
struct TRoutine {
    // Lets code that is given just an alias recover the number, so that the selector and the cast
    // come from one source: `EntryGetViewRect::kSelector` is 4. `Function` does not contain the
    // number. `EntryActivateView` and `EntryDeactivateView` share the same `Function`, and a
    // mix-up of 8 and 9 between them would go unnoticed by the compiler.
    static constexpr int32_t kSelector = Selector;
    using Function = Result (*)(Arguments...);
};

// Puts the `TypeID` first, so an alias lists just what follows it. `EntryGetTypeKind` with
// selector 92 becomes `Result (*)(TypeID, int32_t*)`. `EntryHandleProcessEvent` names its
// `ProcessID` explicitly and so arrives at the same argument list that `TProcessRoutine` would
// give it.
template <int32_t Selector, class... Arguments>
using TTypeRoutine = TRoutine<Selector, TypeID, Arguments...>;

// Puts the type before the process, and both before the listed arguments: `EntryConnectInput` with
// selector 30 becomes `Result (*)(TypeID, ProcessID, int32_t, SAudioConnection*)`. This order is
// part of the binary interface. Both ids are plain 32-bit integers under other names, so
// exchanging them, or mixing either up with a control index, compiles without an error.
// `EntrySetControlValue` takes four such integers in a row: type, process, control and value.
template <int32_t Selector, class... Arguments>
using TProcessRoutine = TRoutine<Selector, TypeID, ProcessID, Arguments...>;

// Views and events
using EntryDrawView = TProcessRoutine<0, const Rect*>;
using EntryViewMouseDown = TProcessRoutine<1, const EventRecord*>;
using EntryHandleKeyDown = TProcessRoutine<2, const EventRecord*, bool*>;
using EntryProcessIdle = TProcessRoutine<3, const EventRecord*>;
using EntryGetViewRect = TProcessRoutine<4, Rect*>;
using EntryActivateView = TProcessRoutine<8>;
using EntryDeactivateView = TProcessRoutine<9>;
using EntryHandleProcessEvent = TTypeRoutine<15, ProcessID, const EventRecord*>;
using EntrySetViewWindow = TProcessRoutine<47, Port::CGrafPort*>;
using EntrySetViewPosition = TProcessRoutine<48, Point>;
using EntryGetControlAtPoint = TProcessRoutine<87, Point, int32_t*>;
using EntryGetControlViewState = TProcessRoutine<126, int32_t, int16_t*, int16_t*>;
using EntrySetControlViewState = TProcessRoutine<127, int32_t, int16_t, int16_t>;

// The group
using EntryGetTypeName = TRoutine<5, TypeID, int32_t, StringPtr>;
using EntryGetPlugInCodes = TRoutine<6, TypeID, FourCharCode*, FourCharCode*, FourCharCode*>;
using EntrySetSampleRate = TRoutine<7, int32_t>;
using EntryGetManufacturerName = TRoutine<12, int32_t, StringPtr>;
using EntrySetHostCallback = TRoutine<14, HostCallback>;
using EntryGroupOp16 = TRoutine<16>;
using EntryGroupOp18 = TRoutine<18>;
using EntryCreateProcess = TRoutine<19, TypeID, ProcessID*>;
using EntryDeleteProcess = TRoutine<20, TypeID, ProcessID>;
using EntryGetEnabledTypeCount = TRoutine<22, int16_t*>;
using EntryGroupOp35 = TRoutine<35, int32_t*, char**>;
using EntryGroupOp36 = TRoutine<36, int32_t*, int32_t*, TypeID, ProcessID, int32_t>;
using EntryGroupOp37 = TRoutine<37, int32_t*, int32_t*, TypeID, ProcessID, int32_t>;
using EntrySetHostContext = TRoutine<38, void*>;
using EntryFindTypeForChannels = TRoutine<68, SFicPlugInSpec*, int32_t, int32_t>;
using EntryGroupOp69 = TRoutine<69, uint8_t>;
using EntryGroupOp70 = TRoutine<70, uint8_t>;
using EntryGroupOp72 = TRoutine<72, uint8_t>;
using EntryGetGroupKind = TRoutine<75>;
using EntryEnableTypesOfKind = TRoutine<91, int32_t>;
using EntryGetGestaltValue = TRoutine<93, TypeID, int32_t, int32_t*>;
using EntrySetTimeCodeInfo = TRoutine<111, const SFicTimeCodeInfo*>;
using EntryGroupOp122 = TRoutine<122, int32_t, int32_t>;
using EntryGroupOp125 = TRoutine<125, int32_t>;
using EntryGroupOp136 = TRoutine<136, int16_t, int32_t*, int32_t, uint32_t*>;
using EntryFindCompatibleType = TRoutine<138, SFicPlugInSpec*, int32_t, const SStemSpecifier*, const SStemSpecifier*>;

// Types
using EntryGetTypeInputCount = TTypeRoutine<10, int32_t, int16_t*>;
using EntryGetTypeOutputCount = TTypeRoutine<17, int32_t, int16_t*>;
using EntryTypeOp25 = TTypeRoutine<25, int32_t*>;
using EntryTypeOp59 = TTypeRoutine<59, int32_t, int32_t, int32_t, int16_t*>;
using EntryTypeOp79 = TTypeRoutine<79, int16_t*>;
using EntryGetTypeKind = TTypeRoutine<92, int32_t*>;
using EntryTypeOp133 = TTypeRoutine<133, int32_t, uint32_t, uint32_t, int32_t*>;
using EntryGetTypeCategory = TTypeRoutine<134, int32_t, uint32_t*>;
using EntryGetStemFormats = TTypeRoutine<137, int32_t, SFicPlugInStemFormats*>;
using EntryTypeOp166 = TTypeRoutine<166, int32_t, StringPtr, int32_t*>;
using EntryTypeOp167 = TTypeRoutine<167, int32_t, int32_t*>;

// Connections, formats and strings
using EntryIsInputConnected = TProcessRoutine<27, int32_t, bool*>;
using EntryIsOutputFree = TProcessRoutine<28, int32_t, bool*>;
using EntryIsOutputConnected = TProcessRoutine<29, int32_t, bool*>;
using EntryConnectInput = TProcessRoutine<30, int32_t, SAudioConnection*>;
using EntryConnectOutput = TProcessRoutine<31, int32_t, SAudioConnection*>;
using EntryDisconnectInput = TProcessRoutine<32, int32_t>;
using EntryDisconnectOutput = TProcessRoutine<33, int32_t>;
using EntryGetAudioFormat = TProcessRoutine<94, int16_t, int16_t, SAudioFormat*>;
using EntryCheckAudioFormat = TProcessRoutine<95, int16_t, int16_t, const SAudioFormat*>;
using EntryGetProcessString = TProcessRoutine<108, int32_t, StringPtr>;

// Controls
using EntrySetBypass = TProcessRoutine<39, int32_t, bool>;
using EntryGetControlCount = TProcessRoutine<40, int16_t*>;
using EntryControlOp41 = TProcessRoutine<41, int32_t, int16_t*>;
using EntryGetControlSteps = TProcessRoutine<42, int32_t, int32_t*>;
using EntryGetControlLabel = TProcessRoutine<44, int32_t, StringPtr>;
using EntryGetControlValue = TProcessRoutine<45, int32_t, int32_t*>;
using EntrySetControlValueGesture = TProcessRoutine<46, int32_t, int32_t>;
using EntrySetAutomationRamp = TProcessRoutine<49, int32_t, const SFicAutoTimeRampData*>;
using EntryGetBypass = TProcessRoutine<51, int32_t, bool*>;
using EntryGetAutomationElements = TProcessRoutine<73, int32_t, SFicTDMAutoElem**>;
using EntryGetAutomationPointer = TProcessRoutine<74, int32_t, void**>;
using EntryAdjustControlGesture = TProcessRoutine<81, int32_t, int32_t>;
using EntryControlOp82 = TProcessRoutine<82, int32_t, int32_t*>;
using EntryGetControlHostNumber = TProcessRoutine<86, int32_t, int32_t*>;
using EntryControlOp88 = TProcessRoutine<88, int32_t, int32_t*>;
using EntryControlOp89 = TProcessRoutine<89, int32_t, int32_t*>;
using EntryValueToText = TRoutine<90, const SControlSpecifier*, int32_t, StringPtr, int32_t>;
using EntryGroupOp96 = TRoutine<96, const SParamSpecifier*, int16_t*>;
using EntryGroupOp97 = TRoutine<97, const SParamSpecifier*, int16_t, StringPtr>;
using EntrySetControlValue = TProcessRoutine<99, int32_t, int32_t>;
using EntryAdjustControlValue = TProcessRoutine<100, int32_t, int32_t>;
using EntryControlOp109 = TProcessRoutine<109, int32_t, int32_t*>;
using EntryGetControlChangeCount = TProcessRoutine<110, int32_t*>;
using EntryGetControlLabelEx = TRoutine<131, const SControlSpecifier*, StringPtr, int32_t, FourCharCode, int16_t*>;
using EntryGetMasterBypassIndex = TProcessRoutine<132, int32_t*>;

// Meters
using EntryGetMeterCount = TProcessRoutine<53, int32_t*>;
using EntryGetMeterValues = TProcessRoutine<54, int32_t, int32_t*>;
using EntryGetMeterKind = TProcessRoutine<146, int32_t, uint8_t*>;
using EntryCountMetersOfKind = TProcessRoutine<147, uint8_t, int32_t*>;
using EntryFindNthMeterOfKind = TProcessRoutine<148, uint8_t, int32_t, int32_t*>;
using EntryIsClipIndicatorOn = TProcessRoutine<149, bool*>;
using EntryResetClipIndicator = TProcessRoutine<150>;

// Chunks
using EntryGetChunkCount = TProcessRoutine<62, int32_t*>;
using EntryGetChunkID = TProcessRoutine<63, int32_t, FourCharCode*>;
using EntryGetChunkName = TProcessRoutine<64, FourCharCode, StringPtr>;
using EntryGetChunkSize = TProcessRoutine<65, FourCharCode, int32_t*>;
using EntryGetChunk = TProcessRoutine<66, FourCharCode, SFicPlugInChunk*>;
using EntrySetChunk = TProcessRoutine<67, FourCharCode, const SFicPlugInChunk*>;
using EntryCompareChunk = TProcessRoutine<128, const SFicPlugInChunk*, bool*>;

// Page tables, plug-in specs and stems
using EntryFindPageEntry = TProcessRoutine<120, FourCharCode, int16_t>;
using EntryFindPageEntryEx = TRoutine<121, const SProcessSpecifier*, FourCharCode, int16_t, int16_t, int16_t>;
using EntryHasPageEntry = TProcessRoutine<129, FourCharCode, int16_t>;
using EntrySetPlugInSpec = TProcessRoutine<139, const SFicPlugInSpec*>;
using EntryGetPlugInSpec = TProcessRoutine<140, SFicPlugInSpec*>;
using EntryGetStemCount = TProcessRoutine<158, int32_t*>;
using EntryGetStemInfo = TProcessRoutine<159, int32_t, SFicPlugInStemInfo*>;

// Other values of a process
using EntryGetProcessShortValue = TProcessRoutine<80, int16_t*>;
using EntryCloseMIDI = TProcessRoutine<144>;
using EntryProcessOp145 = TProcessRoutine<145, int32_t*>;
using EntryProcessOp23 = TProcessRoutine<23, int16_t>;
using EntryProcessOp24 = TProcessRoutine<24, int16_t>;
using EntryProcessOp50 = TProcessRoutine<50, int32_t, uint8_t>;
using EntryProcessOp52 = TProcessRoutine<52, int32_t, bool*>;
using EntryProcessOp55 = TProcessRoutine<55, int32_t, StringPtr>;
using EntryProcessOp71 = TProcessRoutine<71, int32_t, uint8_t>;
using EntryProcessOp85 = TProcessRoutine<85, void**>;
using EntryProcessOp101 = TProcessRoutine<101>;
using EntryProcessOp102 = TProcessRoutine<102, int32_t, int32_t>;
using EntryProcessOp103 = TProcessRoutine<103, int16_t, int32_t, int32_t*>;
using EntryProcessOp104 = TProcessRoutine<104, int32_t*>;
using EntryProcessOp105 = TProcessRoutine<105, int32_t*>;
using EntryGroupOp123 = TProcessRoutine<123, int32_t, SASPRegion*>;
using EntryGroupOp124 = TProcessRoutine<124, int32_t, SASPRegion*>;
using EntryProcessOp130 = TProcessRoutine<130, int32_t>;
using EntryProcessOp135 = TProcessRoutine<135, uint32_t, uint32_t*>;
using EntryProcessOp141 = TProcessRoutine<141, const SFicPlugInSpec*, int32_t, int32_t*>;
using EntryProcessOp142 = TProcessRoutine<142, const SFicPlugInSpec*, int32_t, int32_t*>;
using EntryProcessOp143 = TProcessRoutine<143, int32_t, uint8_t>;
using EntryProcessOp151 = TProcessRoutine<151, int32_t, int32_t>;
using EntryProcessOp152 = TProcessRoutine<152, int32_t, int32_t*>;
using EntryProcessOp153 = TProcessRoutine<153, int32_t*>;
using EntryProcessOp154 = TProcessRoutine<154, int32_t, int32_t>;
using EntryProcessOp155 = TProcessRoutine<155, int32_t, int32_t*>;
using EntryProcessOp156 = TProcessRoutine<156, int32_t, int32_t, int32_t, int32_t*>;
using EntryProcessOp157 = TProcessRoutine<157, int32_t, uint8_t>;
using EntryProcessOp160 = TProcessRoutine<160, int32_t, int32_t, uint8_t>;
using EntryProcessOp161 = TProcessRoutine<161, bool*>;
using EntryProcessOp162 = TProcessRoutine<162, int32_t, void*, bool*>;
using EntryProcessOp163 = TProcessRoutine<163>;
using EntryProcessOp164 = TProcessRoutine<164, int32_t, int32_t>;
using EntryProcessOp165 = TProcessRoutine<165, StringPtr>;
using EntryProcessOp168 = TProcessRoutine<168, void*>;
using EntryProcessOp169 = TProcessRoutine<169, SFileList*, SFileList*>;
using EntryProcessOp170 = TProcessRoutine<170, SFileList*, SFileList*, uint8_t>;
using EntryProcessOp171 = TProcessRoutine<171, void*>;
using EntryProcessOp172 = TProcessRoutine<172, IACFUnknown**>;
using EntryProcessOp173 = TProcessRoutine<173>;
using EntryClearByte98 = TProcessRoutine<98, int32_t, bool*>;

} // namespace Quarx::Platform::Host
