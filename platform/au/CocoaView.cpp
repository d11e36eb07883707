/*
 * Finds the class that makes a unit's views and answers what that class supports. A caller goes
 * from path to bundle to class, then asks about protocol and selector. Conformance comes from a
 * process-wide table under a mutex, which DeclareProtocol fills.
 */
#include "platform/au/CocoaView.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Quarx::Platform::AU {
namespace {

struct Conformances {
    std::mutex mutex;
    // Pairs of class name and protocol name, held as text so that equal names match whatever their
    // addresses.
    std::set<std::pair<std::string, std::string>> entries;
};

Conformances& GetConformances() {
    // Allocated once and not destroyed, so it can still be used while static objects are torn down
    // at exit.
    static Conformances* const conformances = new Conformances;
    return *conformances;
}

} // namespace

TRef<CFBundle> BundleWithPath(CFStringRef path) {
    if (!path)
        return {};
    const std::string& text = path->GetText();
    // An empty path gives a null URL, which in turn gives a null bundle.
    TRef<CURL> url = TRef<CURL>::Adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()), true));
    return TRef<CFBundle>::Adopt(CFBundleCreate(nullptr, url.Get()));
}

CClass* ClassNamed(CFBundle& bundle, CFStringRef name) {
    if (!name || !bundle.bundle->LoadExecutable(CBundle::EResidence::kForGood))
        return nullptr;
    return CClass::Find(name->GetText());
}

void DeclareProtocol(CClass& implementer, const char* protocol) {
    Conformances& conformances = GetConformances();
    const std::lock_guard lock(conformances.mutex);
    conformances.entries.emplace(implementer.GetName(), protocol);
}

bool ConformsToProtocol(const CClass& candidate, const char* protocol) {
    Conformances& conformances = GetConformances();
    const std::lock_guard lock(conformances.mutex);
    for (const CClass* each = &candidate; each; each = each->GetSuperclass()) {
        if (conformances.entries.contains({each->GetName(), protocol}))
            return true;
    }
    return false;
}

bool InstancesRespondToSelector(const CClass& candidate, Selector selector) {
    return candidate.FindMethod(selector) != nullptr;
}

} // namespace Quarx::Platform::AU
