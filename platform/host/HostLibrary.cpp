/*
 * Publishes a borrowed function table through one atomic pointer, so the table must outlive its
 * readers.
 */
#include "platform/host/HostLibrary.h"

#include <atomic>

namespace Quarx::Platform::Host {
namespace {

std::atomic<const SHostLibrary*> hostLibrary = nullptr;

} // namespace

const SHostLibrary* GetHostLibrary() {
    return hostLibrary;
}

void SetHostLibrary(const SHostLibrary* library) {
    hostLibrary = library;
}

} // namespace Quarx::Platform::Host
