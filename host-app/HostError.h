#pragma once

#include "platform/host/HostRecords.h"

#include <stdexcept>

namespace Quarx::HostApp {

using namespace Platform::Host;

/// Something that the host or a plug-in could not do. Its text is one line for the user.
class CHostError : public std::runtime_error {
public:
    CHostError(const std::string& failure, Result code) : std::runtime_error(failure), m_code(code) {}

    Result GetCode() const { return m_code; }

private:
    Result m_code;
};

/// What a result code that a plug-in answers means, in words for the user.
std::string DescribeResult(Result code);

/// Throws `CHostError` with the failure followed by what the code means, unless it is `kNoError`.
void ThrowOnFailure(Result result, const char* failure);

} // namespace Quarx::HostApp
