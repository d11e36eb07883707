#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Quarx::Runtime {
class IDynamicObject;
class IDynamicObjectsDictionary;
} // namespace Quarx::Runtime

namespace Quarx::AppEngineAngelScript {

/// A dictionary's objects, arranged by the parts of their identifiers: `list[2].x` is the child `x` of the element
/// `[2]` of the root's child `list`. The keyword `default` becomes `defaultValue`.
class CASObjectTreeNode {
public:
    using Nodes = std::map<std::string, CASObjectTreeNode>;

    /// Leaves out identifiers with an empty part or a misplaced bracket.
    static CASObjectTreeNode FromDictionary(Runtime::IDynamicObjectsDictionary& dictionary);

    /// Borrowed; null for a part of a name that is no object itself.
    Runtime::IDynamicObject* GetObject() const { return m_object; }
    const Nodes& GetChildren() const { return m_children; }
    const Nodes& GetElements() const { return m_elements; }

    /// Both answer an empty node when there is no such one.
    const CASObjectTreeNode& GetChild(const std::string& name) const { return Find(m_children, name); }
    const CASObjectTreeNode& GetElement(size_t index) const;

private:
    static const CASObjectTreeNode& Find(const Nodes& nodes, const std::string& name);
    void AddObject(std::string_view id, Runtime::IDynamicObject* object);

    Nodes m_children;
    Nodes m_elements;
    Runtime::IDynamicObject* m_object = nullptr;
};

} // namespace Quarx::AppEngineAngelScript
