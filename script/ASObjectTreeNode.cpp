/*
 * Turns a flat dictionary of identifiers into a tree. Each identifier is cut into names and
 * bracketed indices, and these steps are walked from the root, with nodes made on the way. Lookups
 * of missing nodes answer one shared empty node, so callers can descend without checks.
 */
#include "script/ASObjectTreeNode.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/runtime/DynamicObjectsDictionary.h"

#include <vector>

namespace Quarx::AppEngineAngelScript {

namespace {

/// The names and the bracketed indices of an identifier, in order; none when it is malformed.
std::vector<std::string_view> SplitIdentifier(std::string_view id) {
    std::vector<std::string_view> steps;
    for (bool expectName = true;;) {
        // A bracket step is searched from its second character, to pass over its own `[`. So
        // `list[2].x` gives `list`, `[2]` and `x`.
        const auto step = id.substr(0, id.find_first_of(".[", expectName ? 0 : 1));
        if (step.empty() || (!expectName && step.find(']') != step.size() - 1))
            return {};
        steps.push_back(step);
        id.remove_prefix(step.size());
        if (id.empty())
            return steps;
        // The dot goes only after the check for the end, so `a.` leaves an empty name for the next
        // round and is refused.
        expectName = id.starts_with('.');
        if (expectName)
            id.remove_prefix(1);
    }
}

std::string IndexName(size_t index) {
    return "[" + std::to_string(index) + "]";
}

/// Gives all spellings of a number, such as `[02]`, one name. Other indices, such as a prototype's `[]`, stay.
std::string NormalizeIndexName(std::string name) {
    int index = 0;
    // The number is read from behind the bracket; a negative one keeps its spelling.
    const bool isNumber = Core::TextToInt(name.c_str() + 1, index) > 0 && index >= 0;
    return isNumber ? IndexName(static_cast<size_t>(index)) : name;
}

} // namespace

CASObjectTreeNode CASObjectTreeNode::FromDictionary(Runtime::IDynamicObjectsDictionary& dictionary) {
    CASObjectTreeNode root;
    const auto ids = dictionary.GetIdIterator();
    for (ids->First(); !ids->IsEnd(); ids->Next())
        root.AddObject(ids->GetValue(), dictionary.FindObject(ids->GetValue()));
    return root;
}

const CASObjectTreeNode& CASObjectTreeNode::GetElement(size_t index) const {
    return Find(m_elements, IndexName(index));
}

const CASObjectTreeNode& CASObjectTreeNode::Find(const Nodes& nodes, const std::string& name) {
    // Static, because the reference outlives the call.
    static const CASObjectTreeNode empty;
    const auto position = nodes.find(name);
    return position == nodes.end() ? empty : position->second;
}

void CASObjectTreeNode::AddObject(std::string_view id, Runtime::IDynamicObject* object) {
    CASObjectTreeNode* node = this;
    // Missing nodes are made without an object, so `list[2]` may come before `list`. A malformed
    // identifier has no steps and leaves the root untouched.
    for (const auto step : SplitIdentifier(id)) {
        if (step.starts_with('['))
            node = &node->m_elements[NormalizeIndexName(std::string(step))];
        else
            node = &node->m_children[step == "default" ? "defaultValue" : std::string(step)];
    }
    if (node != this)
        node->m_object = object;
}

} // namespace Quarx::AppEngineAngelScript
