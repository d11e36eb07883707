/*
 * Declares the editing side of a plug-in and the host's ends that it reports to. The host finds
 * parameters by index, then addresses them by the id in their `ParameterInfo`;
 * `getParamNormalized` and `setParamNormalized` carry normalized values, and the controller itself
 * converts to plain values and texts. Edits by the user travel the other way, through the handler
 * given with `setComponentHandler`, as a begin, the changed values and an end for one id. Units
 * and program lists are a separate interface, which a controller may lack.
 */
#pragma once

#include "platform/vst3/Processing.h"
#include "platform/vst3/View.h"

namespace Steinberg::Vst {

using UnitID = int32;
using ProgramListID = int32;

inline constexpr UnitID kRootUnitId = 0;
// Stands as the parent of the root unit, so a walk up `parentUnitId` ends here.
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;

struct ParameterInfo {
    // Single bits, to be combined and tested with `&`: an automatable list has 1 + 8 = 9.
    enum ParameterFlags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };

    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // Zero for a continuous parameter, else one less than the number of its values: a switch has
    // 1, and a list of five has 4, with normalized values 0, 0.25, 0.5, 0.75 and 1.
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

// The id and three texts take 4 + 768 bytes and `stepCount` ends at 776, a multiple of eight, so
// the eight-byte value follows without padding; two more fields end at 792.
static_assert(sizeof(ParameterInfo) == 792);

/// What a controller tells its host of the user's edits.
class IComponentHandler : public FUnknown {
public:
    static constexpr FUID iid{0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6};

    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

// Not derived from `IComponentHandler`: a controller reaches it by `queryInterface` on the handler
// that it was given.
class IComponentHandler2 : public FUnknown {
public:
    static constexpr FUID iid{0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC};

    virtual tresult setDirty(TBool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;
};

class IUnitHandler : public FUnknown {
public:
    static constexpr FUID iid{0x4B5147F8, 0x4654486B, 0x8DAB30BA, 0x163A3C56};

    virtual tresult notifyUnitSelection(UnitID unitId) = 0;
    virtual tresult notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
};

/// The parameters and the editor of a plug-in.
class IEditController : public IPluginBase {
public:
    static constexpr FUID iid{0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E};

    // Takes what the component's `getState` wrote, whereas `setState` takes the controller's own.
    // Streams keep a position, so one that was just written must be sought back to its start
    // first.
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 index, ParameterInfo& info) = 0;
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 text) = 0;
    // The text is input although it is not const, so a literal can't be passed directly.
    virtual tresult getParamValueByString(ParamID id, TChar* text, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;
};

struct UnitInfo {
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo {
    ProgramListID id;
    String128 name;
    int32 programCount;
};

/// The units of a controller and their program lists.
class IUnitInfo : public FUnknown {
public:
    static constexpr FUID iid{0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1};

    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    // Takes the `id` from `ProgramListInfo`, not the index that `getProgramListInfo` takes: the
    // list at index 0 may have id 7.
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                   String128 attributeValue) = 0;
    virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch, String128 name) = 0;
    virtual UnitID getSelectedUnit() = 0;
    virtual tresult selectUnit(UnitID unitId) = 0;
    virtual tresult getUnitByBus(MediaType type, BusDirection direction, int32 busIndex, int32 channel,
                                 UnitID& unitId) = 0;
    virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};

/// The view type of a controller's editor.
namespace ViewType {
inline constexpr const char* kEditor = "editor";
}

} // namespace Steinberg::Vst
