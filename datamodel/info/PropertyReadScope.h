#pragma once

#include <utility>

namespace Quarx::DataModel::Objects {

/// Names, on the thread that reads a state and while it lives, the custom property whose value is being read: a value
/// may say in its messages which property it is, which it does not know otherwise. Scopes nest.
class CPropertyReadScope {
public:
    /// The name must outlive the scope.
    explicit CPropertyReadScope(const char* name) : m_name(name), m_outer(std::exchange(current, this)) {}
    ~CPropertyReadScope() { current = m_outer; }
    CPropertyReadScope(const CPropertyReadScope&) = delete;
    CPropertyReadScope& operator=(const CPropertyReadScope&) = delete;

    /// [any] The name of the property whose value the thread reads; null outside a read.
    static const char* GetReadName() { return current ? current->m_name : nullptr; }

private:
    static thread_local CPropertyReadScope* current;
    const char* const m_name;
    CPropertyReadScope* const m_outer;
};

} // namespace Quarx::DataModel::Objects
