#pragma once

#include <algorithm>
#include <vector>

namespace Quarx::AngelScriptEngine {

/// [any] The objects of one kind that this thread is in the middle of, each marked for a scope: a native call that
/// may run scripts marks its object, so that a script that reaches the same object again is told apart.
template <class Object>
class TThreadMarks {
public:
    /// Marks the object while it lasts; scopes end in the order opposite to their start.
    class CScope {
    public:
        explicit CScope(const Object& object) { marks.push_back(&object); }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
        ~CScope() { marks.pop_back(); }
    };

    static bool IsMarked(const Object& object) { return std::ranges::find(marks, &object) != marks.end(); }
    static bool IsAnyMarked() { return !marks.empty(); }

private:
    static inline thread_local std::vector<const Object*> marks;
};

} // namespace Quarx::AngelScriptEngine
