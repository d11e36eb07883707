/*
 * Answers the host's questions about an effect's maker, product and types, and searches those
 * types for one that fits other channels or another kind. `AddEffectType` fills the group; the
 * searches then go through the effect types and compare the shape of each with the one wanted,
 * writing their findings into the host's spec. Chunks pass through on their way to the base group,
 * which gives them the group's version and manufacturer code and turns away those of another
 * manufacturer. The MIDI variant adds a set of instance ids under a mutex of its own.
 */
#include "rtas-library/effect/EffectGroup.h"

#include "rtas-library/LengthPrefixedString.h"

namespace {

constexpr int32_t kMaxFolderNameLength = 127;
constexpr int32_t kMIDIFacilityVersion = 2;

/// What tells a type from the others of its group id.
struct STypeShape {
    int32_t kind = 0;
    int16_t inputs = 0;
    int16_t outputs = 0;
    SFicPlugInStemFormats formats;
};

// The results of the getters are not looked at, so whatever a getter does not write keeps its
// default.
STypeShape GetShape(CEffectType& type) {
    STypeShape shape;
    type.GetKind(&shape.kind);
    type.GetNumInputs(&shape.inputs);
    type.GetNumOutputs(&shape.outputs);
    type.GetStemFormats(&shape.formats);
    return shape;
}

// 1 gives mono and 2 gives stereo; any other count, 0 included, gives `kNoStemFormat`, which
// callers take as "no simple format".
int32_t GetMonoOrStereoFormat(int32_t channels) {
    if (channels == 1)
        return kMonoStemFormat;
    return channels == 2 ? kStereoStemFormat : kNoStemFormat;
}

} // namespace

void CEffectGroup::DefineManufacturer(std::string name, FourCharCode code) {
    m_manufacturerName = std::move(name);
    m_manufacturerCode = code;
}

void CEffectGroup::DefineProduct(std::string name, int32_t version) {
    m_productName = std::move(name);
    m_productVersion = version;
}

void CEffectGroup::AddEffectType(std::unique_ptr<CEffectType> type) {
    // The type leaves its `unique_ptr` here, and the reference holds it until it has been added.
    // The null check must come first, since `GetShape` needs a real type.
    const DOA::TReference<CEffectType> reference(type.release());
    if (reference && GetShape(*reference).kind == kKindRTAS)
        reference->SetHostContextAddress(&GetHostContext());
    AddProcessType(reference.get());
}

void CEffectGroup::GetPlugInPath(char* path) {
    if (m_path.empty()) {
        m_path.append("Plug-Ins/").append(ChooseNameVariant(m_manufacturerName, kMaxFolderNameLength));
        m_path.append("/").append(ChooseNameVariant(m_productName, kMaxFolderNameLength));
        // Only the low byte of the version goes into the path: version 258 (0x0102) ends it with
        // "/2", as does version 2.
        m_path.append("/").append(std::to_string(static_cast<uint8_t>(m_productVersion)));
    }
    CopyToCString(m_path, path, kMaxStringLength);
}

Result CEffectGroup::GetHostWords(uint32_t* first, uint32_t* second) const {
    *first = static_cast<uint32_t>(GetSampleRate());
    return Answer(second, m_hostSession);
}

Result CEffectGroup::GetProductName(StringPtr name, int32_t maxLength) {
    ChooseNameVariant(name, m_productName.c_str(), maxLength);
    return kNoError;
}

Result CEffectGroup::GetManufacturerName(int32_t maxLength, StringPtr name) {
    ChooseNameVariant(name, m_manufacturerName.c_str(), maxLength);
    return kNoError;
}

Result CEffectGroup::GetTypeIdentity(TypeID id, FourCharCode* manufacturer, FourCharCode* product,
                                     FourCharCode* typeCode) {
    auto* type = dynamic_cast<CEffectType*>(&GetProcessType(id));
    if (!type)
        return kErrorWrongKind;
    // The type code is fetched first, so that a failure leaves the product and the manufacturer
    // unwritten.
    if (const Result result = type->GetTypeCode(typeCode))
        return result;
    *product = type->GetProductCode();
    return Answer(manufacturer, m_manufacturerCode);
}

Result CEffectGroup::GetGestaltValue(TypeID type, int32_t code, int32_t* value) {
    // Here the value works both ways: it comes in as the code of a facility and goes out as its
    // version. "midi" gives 2, any other facility 0. It must therefore be read before anything is
    // written to it.
    if (code == kGestaltFacilityVersion)
        return Answer(value, static_cast<FourCharCode>(*value) == MakeCode("midi") ? kMIDIFacilityVersion : 0);
    if (m_gestalts.contains(code))
        return Answer(value, 1);
    *value = 0;
    return CProcessGroup::GetGestaltValue(type, code, value);
}

std::vector<CEffectType*> CEffectGroup::GetEffectTypes() const {
    std::vector<CEffectType*> types;
    // Type ids count from 1, up to and including the type count. Types of other classes are passed
    // over, so a position in the list need not be the id less 1.
    for (TypeID id = 1; id <= GetTypeCount(); ++id) {
        if (auto* type = dynamic_cast<CEffectType*>(&GetProcessType(id)))
            types.push_back(type);
    }
    return types;
}

// The first type with the code wins; null when there is none.
CEffectType* CEffectGroup::FindEffectType(FourCharCode typeCode) const {
    for (CEffectType* type : GetEffectTypes()) {
        FourCharCode code = 0;
        if (type->GetTypeCode(&code) == kNoError && code == typeCode)
            return type;
    }
    return nullptr;
}

Result CEffectGroup::FindTypeForChannels(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) {
    CEffectType* current = FindEffectType(spec->typeCode);
    if (!current)
        return kErrorNoCompatibleType;
    const STypeShape shape = GetShape(*current);
    // The kind must be taken from the output count before the lines below overwrite it. For a type
    // with 1 input and 2 outputs, a call with `kChangeKind` and kind K becomes a search for kind K
    // with 1 and 2.
    const int32_t kind = inputs == kChangeKind ? outputs : shape.kind;
    if (inputs == kChangeKind) {
        inputs = shape.inputs;
        outputs = shape.outputs;
    }
    const int32_t inputFormat = GetMonoOrStereoFormat(inputs);
    const int32_t outputFormat = GetMonoOrStereoFormat(outputs);
    if (inputFormat == kNoStemFormat || outputFormat == kNoStemFormat)
        return kNoError;
    // Both formats are real ones by now, so the search goes by formats and the counts passed along
    // have no say.
    return FindCompatibleType(spec, kind, inputs, outputs, inputFormat, outputFormat);
}

Result CEffectGroup::FindCompatibleType(SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs,
                                        int32_t inputFormat, int32_t outputFormat) {
    // Looked up before the loop, which overwrites the type code in the spec; the pointer keeps the
    // group id to compare with.
    const CEffectType* current = FindEffectType(spec->typeCode);
    if (!current || spec->manufacturerCode != m_manufacturerCode)
        return kErrorNoCompatibleType;

    const bool countsMatter = inputFormat == kNoStemFormat || outputFormat == kNoStemFormat;
    for (CEffectType* type : GetEffectTypes()) {
        // Each candidate is written to the spec before it is tested, so a match returns with its
        // codes already in place.
        type->GetTypeCode(&spec->typeCode);
        spec->productCode = type->GetProductCode();
        const STypeShape shape = GetShape(*type);
        const bool isKin = shape.kind == kind && type->GetGroupID() == current->GetGroupID();
        const bool hasFormats = shape.formats.inputFormat == inputFormat && shape.formats.outputFormat == outputFormat;
        if (isKin && hasFormats && (!countsMatter || (shape.inputs == inputs && shape.outputs == outputs)))
            return kNoError;
    }
    return kErrorNoCompatibleType;
}

Result CEffectGroup::GetProcessChunk(TypeID type, ProcessID process, FourCharCode id, SFicPlugInChunk* chunk) {
    // The version and maker are stamped here; the base group supplies the rest.
    chunk->version = m_productVersion;
    chunk->manufacturerCode = m_manufacturerCode;
    return CProcessGroup::GetProcessChunk(type, process, id, chunk);
}

Result CEffectGroup::SetProcessChunk(TypeID type, ProcessID process, FourCharCode id, const SFicPlugInChunk* chunk) {
    // A chunk of another maker is refused before it gets to the process. Its version is not
    // compared.
    if (chunk->manufacturerCode != m_manufacturerCode)
        return kErrorChunkNotHandled;
    return CProcessGroup::SetProcessChunk(type, process, id, chunk);
}

Result CEffectGroup::CompareProcessChunk(TypeID type, ProcessID process, const SFicPlugInChunk* chunk, bool* isEqual) {
    if (chunk->manufacturerCode != m_manufacturerCode)
        return kErrorChunkNotHandled;
    return CProcessGroup::CompareProcessChunk(type, process, chunk, isEqual);
}

CEffectGroupMIDI::CEffectGroupMIDI() {
    // As the entry routines then hold no lock, the set of ids needs the mutex below.
    SetLockLevel(0);
}

void CEffectGroupMIDI::ReserveInstanceID(int32_t* id) {
    const std::lock_guard lock(m_mutex);
    // The insertion is both the test and the reservation. With 1, 2 and 4 taken, a request of 0
    // steps through 1 and 2 and gets 3, and a request of 4 gets 5. After `INT32_MAX` the search
    // goes on at 1, and 0 is never handed out.
    while (*id == 0 || !m_instanceIDs.insert(*id).second)
        *id = *id == INT32_MAX ? 1 : *id + 1;
}

// An id that is not reserved is ignored.
void CEffectGroupMIDI::ReleaseInstanceID(int32_t id) {
    const std::lock_guard lock(m_mutex);
    m_instanceIDs.erase(id);
}
