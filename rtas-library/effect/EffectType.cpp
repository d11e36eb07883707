#include "rtas-library/effect/EffectType.h"

#include "rtas-library/HostCalls.h"
#include "rtas-library/LengthPrefixedString.h"
#include "rtas-library/effect/ConnectedEffectProcess.h"

namespace {

constexpr int32_t kDefaultCode = -1;
constexpr int32_t kInitialCodeSetting = 1;

/// The codes that have a setting, and the bits that it keeps.
constexpr struct {
    int32_t code;
    int32_t mask;
} kCodeSettings[] = {{kDefaultCode, ~0}, {18, 1}, {21, 1}, {26, 7}, {29, 7}};

} // namespace

CEffectType::CEffectType(FourCharCode typeCode, FourCharCode productCode, int32_t kind, int32_t category)
    : m_typeCode(typeCode), m_productCode(productCode) {
    SetKind(kind);
    m_traits.category = category;
    CEffectType::AddGestalt(kGestaltEffect);
}

CEffectType& CEffectType::operator=(const CEffectType& other) {
    m_traits = other.m_traits;
    return *this;
}

void CEffectType::SetDefaultCodeSetting(int32_t value) {
    SetCodeSetting(value, kDefaultCode);
}

int32_t CEffectType::SetCodeSetting(int32_t value, int32_t code) {
    for (const auto& setting : kCodeSettings) {
        if (setting.code == code)
            return m_traits.codeSettings[code] = value & setting.mask;
    }
    return value;
}

int32_t CEffectType::GetCodeSetting(int32_t code) const {
    const auto setting = m_traits.codeSettings.find(code);
    return setting == m_traits.codeSettings.end() ? kInitialCodeSetting : setting->second;
}

void CEffectType::SetChannelCounts(int32_t inputs, int32_t outputs) {
    DefineStemFormats(kNoStemFormat, kNoStemFormat, 0);
    m_traits.inputs = inputs;
    m_traits.outputs = outputs;
}

void CEffectType::DefineStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t extra) {
    AddGestalt(kGestaltStemFormats);
    m_traits.stemFormats = {inputFormat, outputFormat, extra};
    if (inputFormat != kNoStemFormat)
        m_traits.inputs = ChannelCountOfStemFormat(inputFormat);
    if (outputFormat != kNoStemFormat)
        m_traits.outputs = ChannelCountOfStemFormat(outputFormat);
}

void CEffectType::AddGestalt(int32_t code) {
    m_traits.gestalts.insert(code);
    if (code == kGestaltAuxiliaryOutputs)
        m_traits.gestalts.insert(kGestaltExtraOutputs);
}

Result CEffectType::GetTypeCodeString(StringPtr text) {
    if (m_traits.typeCodeText.empty())
        return CProcessType::GetTypeCodeString(text);
    SetLengthPrefixedString(text, m_traits.typeCodeText);
    return kNoError;
}

Result CEffectType::GetName(int32_t maxLength, StringPtr name) {
    ChooseNameVariant(name, m_traits.names.c_str(), maxLength);
    return kNoError;
}

Result CEffectType::GetGestaltValue(int32_t code, int32_t* value) {
    if (code == kGestaltDefaultCodeSetting)
        return Answer(value, GetCodeSetting(kDefaultCode));
    if (code == kGestaltCategory)
        return Answer(value, m_traits.category);
    if (!m_traits.gestalts.contains(code))
        return Answer(value, 0);
    return Answer(value, code == kGestaltSideChain ? m_traits.inputs + 1 : 1);
}

Result CEffectType::HandleProcessEvent(ProcessID id, const EventRecord* event) {
    auto* process = dynamic_cast<CEffectProcess*>(FindProcess(id));
    return process ? process->HandleEvent(event) : kErrorNoSuchProcess;
}

Result CEffectType::GetProcessChunk(ProcessID id, FourCharCode chunkID, SFicPlugInChunk* chunk) {
    chunk->productCode = m_productCode;
    chunk->typeCode = m_typeCode;
    chunk->chunkID = chunkID;
    std::fill_n(chunk->name, sizeof(uint32_t), 0);
    return CProcessType::GetProcessChunk(id, chunkID, chunk);
}

Result CEffectType::SetProcessChunk(ProcessID id, FourCharCode chunkID, const SFicPlugInChunk* chunk) {
    if (chunk->productCode != m_productCode)
        return kErrorChunkNotHandled;
    return CProcessType::SetProcessChunk(id, chunkID, chunk);
}

Result CEffectType::CompareProcessChunk(ProcessID id, const SFicPlugInChunk* chunk, bool* isEqual) {
    if (chunk->productCode != m_productCode)
        return kErrorChunkNotHandled;
    return CProcessType::CompareProcessChunk(id, chunk, isEqual);
}

CProcess* CEffectType::CreateProcess() {
    return m_traits.creator ? m_traits.creator(this) : nullptr;
}

Result CEffectTypeRTAS::AddProcess(ProcessID* id) {
    if (const Result result = CProcessType::AddProcess(id))
        return result;
    try {
        const Result result = CreateHostPlugIn(*id);
        if (result != kNoError)
            RemoveProcess(*id);
        return result;
    } catch (...) {
        RemoveProcess(*id);
        throw;
    }
}

Result CEffectTypeRTAS::CreateHostPlugIn(ProcessID id) {
    SHostPlugInDescription description = {.hostContext = GetHostContext(), .process = id};
    auto& [first, second, third] = description.typeWords;
    CallHost(&SHostLibrary::describeType, static_cast<int16_t>(GetTypeID()), &first, &second, &third);

    auto* process = dynamic_cast<CConnectedEffectProcess*>(FindProcess(id));
    return process ? process->CreateHostPlugIn(description) : kErrorWrongKind;
}

void CEffectTypeRTAS::AddGestalt(int32_t code) {
    CEffectType::AddGestalt(code);
    if (code == kGestaltAuxiliaryOutputs)
        CEffectType::AddGestalt(kGestaltRealTimeExtraOutputs);
}
