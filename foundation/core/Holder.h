#pragma once

#include <utility>

namespace Quarx::Core {

/// A base that holds one member, so that it is built before the later bases and destroyed after them.
/// `Tag` tells two holders of one type apart.
template <class T, int Tag = 0>
class THolder {
protected:
    template <class... Arguments>
    explicit THolder(Arguments&&... arguments) : m_held(std::forward<Arguments>(arguments)...) {}

    T& GetHeld() { return m_held; }
    const T& GetHeld() const { return m_held; }

private:
    T m_held;
};

template <class T, int Tag = 0>
using TRefHolder = THolder<T, Tag>;

} // namespace Quarx::Core
