#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Quarx::Testing {

/// Sets a variable of the process's environment, or removes it for none, while it exists; then puts it back.
/// Create and destroy it while no other thread runs.
class CScopedVariable {
public:
    CScopedVariable(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        Set(value);
    }
    ~CScopedVariable() { Set(m_previous); }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) const {
        if (value)
            setenv(m_name.c_str(), value->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace Quarx::Testing
