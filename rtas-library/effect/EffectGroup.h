#pragma once

#include "rtas-library/effect/EffectType.h"

#include <mutex>

/// [main] The group of an effect: its maker, its product and its types. Names may hold newline-separated variants,
/// longest first.
class CEffectGroup : public CDSPProcessGroup {
public:
    /// As the input count of `FindTypeForChannels`: keep the channels, and take the output count as the kind wanted.
    static constexpr int32_t kChangeKind = -3;

    void DefineManufacturer(std::string name, FourCharCode code);
    void DefineProduct(std::string name, int32_t version);

    /// A code that is answered with 1 for every type.
    void AddGestalt(int32_t code) { m_gestalts.insert(code); }

    /// During `CreateEffectTypes`.
    void AddEffectType(std::unique_ptr<CEffectType> type);

    /// A C string, into 256 bytes. The first call fixes it.
    void GetPlugInPath(char* path);

    /// The sample rate, and the host's session.
    Result GetHostWords(uint32_t* first, uint32_t* second) const;

    int32_t GetGroupKind() override { return kKindRTAS; }
    int32_t GetProductVersion() override { return m_productVersion; }
    Result GetProductName(StringPtr name, int32_t maxLength) override;
    Result GetManufacturerName(int32_t maxLength, StringPtr name) override;
    Result GetTypeIdentity(TypeID type, FourCharCode* manufacturer, FourCharCode* product,
                           FourCharCode* typeCode) override;
    Result GetGestaltValue(TypeID type, int32_t code, int32_t* value) override;

    /// Only looks for mono and stereo; other counts succeed and change nothing.
    Result FindTypeForChannels(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) override;

    /// The counts matter only when a format is `kNoStemFormat`. A failed search leaves the last type in the spec.
    Result FindCompatibleType(SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs, int32_t inputFormat,
                              int32_t outputFormat) override;

    Result GetProcessChunk(TypeID type, ProcessID process, FourCharCode id, SFicPlugInChunk* chunk) override;
    Result SetProcessChunk(TypeID type, ProcessID process, FourCharCode id, const SFicPlugInChunk* chunk) override;
    Result CompareProcessChunk(TypeID type, ProcessID process, const SFicPlugInChunk* chunk, bool* isEqual) override;

protected:
    virtual void CreateEffectTypes() = 0;
    void CreateProcessTypes() override { CreateEffectTypes(); }

private:
    std::vector<CEffectType*> GetEffectTypes() const;
    CEffectType* FindEffectType(FourCharCode typeCode) const;

    std::string m_manufacturerName;
    FourCharCode m_manufacturerCode = 0;
    std::string m_productName;
    int32_t m_productVersion = 0;
    std::set<int32_t> m_gestalts;
    std::string m_path;
};

/// Keeps the MIDI instance ids of its processes apart. With such a group the entry routines take no lock.
class CEffectGroupMIDI : public virtual CEffectGroup {
public:
    CEffectGroupMIDI();

    /// [not audio] Takes the smallest free id from the given one on, or from 1 when that is 0.
    virtual void ReserveInstanceID(int32_t* id);
    virtual void ReleaseInstanceID(int32_t id);

private:
    std::mutex m_mutex;
    std::set<int32_t> m_instanceIDs;
};
