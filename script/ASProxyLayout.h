#pragma once

#include "script/ASObjectTreeNode.h"
#include "script/proxies/ASProxyKinds.h"

namespace Quarx::AppEngineAngelScript {

/// Where the proxies of an object and of its sub-objects lie, as it was declared to the script library: the object's
/// own proxy first, then the members. Blocks are filled by their layout alone, whatever the model holds by then.
struct SASProxyLayout {
    /// Registers a class for every node that has sub-objects, and answers the root's layout, whose members are the
    /// global variables. The counter numbers the classes of one engine.
    static SASProxyLayout Register(AngelScript::asIScriptEngine& engine, const CASObjectTreeNode& root,
                                   int& classCounter);

    std::string name;
    size_t offset = 0; ///< From the owner's proxy.
    EProxyKind kind = EProxyKind::kObject;
    std::string typeName;
    size_t size = 0; ///< With the members; elements have blocks of their own.
    std::vector<SASProxyLayout> members;
    std::unique_ptr<SASProxyLayout> element; ///< A collection's first element stands for all.
};

} // namespace Quarx::AppEngineAngelScript
