#pragma once

#include "platform/host/HostRecords.h"

#include <stdexcept>

namespace Quarx::HostApp {

using namespace Platform::Host;

/// Something that the host or a plug-in could not do. Its text is one line for the user.
class CHostError : public std::runtime_error {
public:
    CHostError(const std::string& failure, Result code)
        : std::runtime_error(failure + " (error " + std::to_string(code) + ")"), m_code(code) {}

    Result GetCode() const { return m_code; }

private:
    Result m_code;
};

inline void ThrowOnFailure(Result result, const char* failure) {
    if (result != kNoError)
        throw CHostError(failure, result);
}

} // namespace Quarx::HostApp
