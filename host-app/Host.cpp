/*
 * Offers the program's host to plug-ins as a table of plain functions. These get no host as an
 * argument and find it through theHost, so the constructor sets that pointer before it installs
 * the table, and the destructor removes the table before it clears the pointer. Requests and links
 * to processes pass through here to the CProcessLink concerned.
 */
#include "host-app/Host.h"

#include "host-app/PlugIn.h"
#include "host-app/ProcessLink.h"

namespace Quarx::HostApp {
namespace {

constexpr uint32_t kSession = 1;

CHost* theHost = nullptr;

class CCriticalSection : public ICriticalSection {
public:
    void Enter() override { m_mutex.lock(); }
    void Leave() override { m_mutex.unlock(); }

private:
    // Recursive, so a thread may enter again while it is inside; it must then leave as often as it
    // entered.
    std::recursive_mutex m_mutex;
};

std::unique_ptr<ICriticalSection> NewCriticalSection() {
    return std::make_unique<CCriticalSection>();
}

// An unknown code is answered with 0, not with an error.
int16_t Query(FourCharCode code, int32_t* answer) {
    const SHostSettings& settings = theHost->GetSettings();
    *answer = (code == kQueryVariableBuffers && settings.bufferFrames > 0) || (code == kQueryGUI && settings.hasGUI);
    return kNoError;
}

int16_t GetBufferFrames(int32_t* frames) {
    *frames = theHost->GetSettings().bufferFrames;
    return kNoError;
}

void DescribeType(int16_t type, uint32_t* first, uint32_t* second, uint32_t* third) {
    *first = kSession;
    *second = static_cast<uint32_t>(type);
    *third = 0;
}

std::unique_ptr<IProcessLink> LinkProcess(void* context, SProcessSpecifier process) {
    // The context is the CPlugIn that owns the process; without one there is no link.
    return context ? std::make_unique<CProcessLink>(*static_cast<CPlugIn*>(context), process) : nullptr;
}

int16_t SendRequest(const SHostRequest* request) {
    CProcessLink* link = theHost->GetLinks().Find(request->connection);
    return static_cast<int16_t>(link ? link->Receive(*request) : kErrorNoSuchProcess);
}

} // namespace

const SHostLibrary CHost::kLibrary = {
    .getSession = [] { return kSession; },
    .newCriticalSection = NewCriticalSection,
    .processEvents =
        [] {
            if (theHost->m_eventPump)
                theHost->m_eventPump();
        },
    .query = Query,
    .getBufferFrames = GetBufferFrames,
    .describeType = DescribeType,
    .linkProcess = LinkProcess,
    .sendRequest = SendRequest,
};

CHost::CHost(const SHostSettings& settings) : m_settings(settings) {
    // Thrown before theHost changes, so the existing host keeps working.
    if (theHost)
        throw CHostError("a program can have only one host", kErrorCheckFailed);
    m_transport.sampleRate = settings.sampleRate;
    theHost = this;
    SetHostLibrary(&kLibrary);
}

void CHost::SetSampleRate(int32_t rate) {
    // The rate is held twice, and both copies must change together.
    m_settings.sampleRate = rate;
    m_transport.sampleRate = rate;
}

CHost::~CHost() {
    SetHostLibrary(nullptr);
    theHost = nullptr;
}

} // namespace Quarx::HostApp
