#pragma once

#include "platform/vst3/Component.h"

namespace Steinberg::Vst {

/// The host as plug-ins see it. It is not counted: `addRef` and `release` answer 1, and its owner deletes it after
/// the plug-ins that it was given to are terminated.
class HostApplication : public IHostApplication {
public:
    HostApplication() = default;
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;
    virtual ~HostApplication() = default;

    tresult queryInterface(const TUID interfaceId, void** object) override;
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    tresult getName(String128 name) override;
    /// Makes messages and attribute lists, each with one reference for the caller.
    tresult createInstance(TUID classId, TUID interfaceId, void** object) override;
};

} // namespace Steinberg::Vst
