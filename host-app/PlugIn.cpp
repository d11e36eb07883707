/*
 * Opens a plug-in, from a bundle or from entry points linked into the program, and reads the types
 * it offers. Both constructors lead to `Open`, which claims the plug-in, opens it, fetches its
 * routines and then introduces the host, since `Call` works only from the fetched table. `Close`
 * gives the claim back.
 */
#include "host-app/PlugIn.h"

#include "platform/host/Gestalt.h"

#include <set>

namespace Quarx::HostApp {
namespace {

/// A plug-in has one group, so it can be open only once.
std::set<ClosePlugInProc> openPlugIns;

SEntryPoints FindEntryPoints(const Platform::CBundle& bundle) {
    // The third export is a variable that holds a routine's address, not a routine, so `Open`
    // dereferences it before calling.
    return {reinterpret_cast<NewPlugInProc>(bundle.GetFunction(kNewPlugInExport)),
            reinterpret_cast<ClosePlugInProc>(bundle.GetFunction(kClosePlugInExport)),
            static_cast<const GetRoutineProc*>(bundle.GetFunction(kRoutineDescriptorExport))};
}

} // namespace

CPlugIn::CPlugIn(CHost& host, const std::string& bundlePath, Platform::CBundle::EResidence residence)
    : m_host(host), m_bundle(Platform::CBundle::Create(bundlePath)) {
    if (!m_bundle || !m_bundle->LoadExecutable(residence))
        throw CHostError("cannot load the plug-in " + bundlePath, kErrorNoProcessGroup);
    Open(FindEntryPoints(*m_bundle));
}

CPlugIn::CPlugIn(CHost& host, const SEntryPoints& entryPoints, const std::string& bundlePath)
    : m_host(host), m_bundle(Platform::CBundle::Create(bundlePath)) {
    Open(entryPoints);
}

CPlugIn::~CPlugIn() {
    // Runs before the bundle member is released, while the close routine's code is still loaded.
    Close();
}

void CPlugIn::Open(const SEntryPoints& entryPoints) {
    if (!entryPoints.open || !entryPoints.close || !entryPoints.routineDescriptor)
        throw CHostError("the plug-in lacks its entry points", kErrorNoSuchRoutine);
    // The address of the close routine identifies the plug-in. This throws before the `try`, so
    // the claim of the one already open stays.
    if (!openPlugIns.insert(entryPoints.close).second)
        throw CHostError("the plug-in is open already", kErrorCheckFailed);
    m_close = entryPoints.close;
    try {
        ThrowOnFailure(entryPoints.open(m_bundle.get()), "the plug-in did not open");
        // The table starts out null; a selector left null makes `Call` answer
        // `kErrorNoSuchRoutine`.
        for (int32_t selector = 0; selector < kSelectorCount; ++selector)
            (*entryPoints.routineDescriptor)(selector, &m_routines[selector]);
        Introduce();
    } catch (...) {
        // The destructor does not run when a constructor throws, so a failed opening is undone
        // here.
        Close();
        throw;
    }
}

void CPlugIn::Introduce() {
    ThrowOnFailure(Call<EntrySetHostContext>(this), "the plug-in did not take the host's context");
    ThrowOnFailure(Call<EntrySetSampleRate>(m_host.GetSettings().sampleRate), "the plug-in refused the sample rate");
    // Comes before the count, which covers enabled types only. The results are ignored, so a
    // plug-in may refuse a kind and still open.
    for (const int32_t kind : {kKindRTAS, kKindAudioSuite})
        Call<EntryEnableTypesOfKind>(kind);
    int16_t count = 0;
    Call<EntryGetEnabledTypeCount>(&count);
    for (int id = 1; id <= count; ++id)
        m_types.push_back(ReadType(id));
}

STypeInfo CPlugIn::ReadType(TypeID id) const {
    STypeInfo type;
    type.id = id;
    // A type without a readable name throws; the calls below ignore their results.
    type.name = ReadText([&](StringPtr text) { return Call<EntryGetTypeName>(id, kMaxStringLength, text); });
    Call<EntryGetTypeKind>(id, &type.kind);
    Call<EntryGetTypeInputCount>(id, 0, &type.inputs);
    Call<EntryGetTypeOutputCount>(id, 0, &type.outputs);
    Call<EntryGetGestaltValue>(id, kGestaltSideChain, &type.sideChainInput);
    Call<EntryGetPlugInCodes>(id, &type.spec.manufacturerCode, &type.spec.productCode, &type.spec.typeCode);
    return type;
}

void CPlugIn::Close() {
    m_close();
    openPlugIns.erase(m_close);
}

std::string CPlugIn::GetManufacturerName() const {
    return ReadText([this](StringPtr text) { return Call<EntryGetManufacturerName>(kMaxStringLength, text); });
}

std::string CPlugIn::GetProductName() const {
    return ReadText([this](StringPtr text) { return Call<EntryGetTypeName>(kWholePlugIn, kMaxStringLength, text); });
}

const STypeInfo& CPlugIn::GetType(TypeID id) const {
    // Types count from 1 but are stored from 0: type 3 is `m_types[2]`.
    if (id < 1 || id > m_types.size())
        throw CHostError("the plug-in has no such type", kErrorNoSuchType);
    return m_types[id - 1];
}

void CPlugIn::SetSampleRate(int32_t rate) {
    // The plug-in goes first: if it refuses, this throws and the host keeps its rate.
    ThrowOnFailure(Call<EntrySetSampleRate>(rate), "the plug-in refused the sample rate");
    m_host.SetSampleRate(rate);
}

int CPlugIn::GetRoutineCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_routines, [](RoutineAddress routine) { return routine != nullptr; }));
}

} // namespace Quarx::HostApp
