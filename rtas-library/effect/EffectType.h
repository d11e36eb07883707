#pragma once

#include "platform/host/Gestalt.h"
#include "rtas-library/DSPProcess.h"

#include <set>

class CEffectProcess;

/// [main] A variant of an effect: its identity, its channels and the callback that makes its processes.
class CEffectType : public CDSPProcessType {
public:
    /// Answers a new process, which the type then owns.
    using Creator = CEffectProcess* (*)(CEffectType* type);

    CEffectType(FourCharCode typeCode, FourCharCode productCode, int32_t kind, int32_t category);

    /// Takes over everything but the identity: the two codes, the kind and the processes stay.
    CEffectType& operator=(const CEffectType& other);

    /// The name may hold newline-separated variants, longest first.
    void SetTypeNames(std::string names) { m_traits.names = std::move(names); }

    /// Unless empty, it stands in for the type code's four characters.
    void SetTypeCodeText(std::string text) { m_traits.typeCodeText = std::move(text); }

    /// Types of one group id can stand in for each other.
    void SetGroupID(FourCharCode id) { m_traits.groupID = id; }
    FourCharCode GetGroupID() const { return m_traits.groupID; }
    FourCharCode GetProductCode() const { return m_productCode; }
    void SetCreator(Creator creator) { m_traits.creator = creator; }

    /// For the group: where it keeps the host's context.
    void SetHostContextAddress(void* const* address) { m_hostContext = address; }

    void SetDefaultCodeSetting(int32_t value);

    /// Answers the value as far as the code keeps it.
    int32_t SetCodeSetting(int32_t value, int32_t code);
    int32_t GetCodeSetting(int32_t code) const;

    void SetChannelCounts(int32_t inputs, int32_t outputs);

    /// A format other than `kNoStemFormat` sets its channel count too. Throws `CDAEError` for an unknown one.
    void DefineStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t extra);

    virtual void AddGestalt(int32_t code);
    void RemoveGestalt(int32_t code) { m_traits.gestalts.erase(code); }

    Result GetTypeCode(FourCharCode* code) override { return Answer(code, m_typeCode); }
    Result GetTypeCodeString(StringPtr text) override;
    Result GetName(int32_t maxLength, StringPtr name) override;
    Result GetGestaltValue(int32_t code, int32_t* value) override;
    Result GetNumInputs(int16_t* count) override { return Answer(count, m_traits.inputs); }
    Result GetNumOutputs(int16_t* count) override { return Answer(count, m_traits.outputs); }
    Result GetStemFormats(SFicPlugInStemFormats* formats) override { return Answer(formats, m_traits.stemFormats); }
    Result HandleProcessEvent(ProcessID id, const EventRecord* event) override;

    Result GetProcessChunk(ProcessID id, FourCharCode chunkID, SFicPlugInChunk* chunk) override;
    Result SetProcessChunk(ProcessID id, FourCharCode chunkID, const SFicPlugInChunk* chunk) override;
    Result CompareProcessChunk(ProcessID id, const SFicPlugInChunk* chunk, bool* isEqual) override;

protected:
    CProcess* CreateProcess() override;
    void* GetHostContext() const { return m_hostContext ? *m_hostContext : nullptr; }

private:
    struct STraits {
        std::set<int32_t> gestalts;
        std::string names;
        FourCharCode groupID = MakeCode("grID");
        int32_t category = 0;
        int32_t inputs = 0;
        int32_t outputs = 0;
        SFicPlugInStemFormats stemFormats;
        Creator creator = nullptr;
        std::string typeCodeText;
        std::map<int32_t, int32_t> codeSettings;
    };

    FourCharCode m_typeCode;
    FourCharCode m_productCode;
    void* const* m_hostContext = nullptr;
    STraits m_traits;
};

/// A type whose processes run in the host's real-time engine.
class CEffectTypeRTAS : public CEffectType {
public:
    CEffectTypeRTAS(FourCharCode typeCode, FourCharCode productCode, int32_t category)
        : CEffectType(typeCode, productCode, kKindRTAS, category) {}

    /// Gives the new process its host-side plug-in object, too.
    Result AddProcess(ProcessID* id) override;
    void AddGestalt(int32_t code) override;

private:
    Result CreateHostPlugIn(ProcessID id);
};

/// A type whose processes run offline, on a selection.
class CEffectTypeAS : public CEffectType {
public:
    CEffectTypeAS(FourCharCode typeCode, FourCharCode productCode, int32_t category)
        : CEffectType(typeCode, productCode, kKindAudioSuite, category) {}
};
