#include "SkinEngine/model/PrototypedCollection.h"
#include "SkinEngine/model/SkinModelFactory.h"
#include "script/AppScriptEngine.h"

namespace Quarx::AppEngine {

using Runtime::IDynamicObject;

namespace {

/// The commands lie among the objects that the parse made between them, so a large skin's are out of the caches by
/// now: each asks for the one a few places ahead before it runs, for the two lines of 64 bytes that a connect command
/// reaches into.
bool RunAndDiscard(std::vector<CSkinModelFactory::LinkCommand>& commands) {
    constexpr std::size_t kAhead = 4;
    constexpr std::size_t kLine = 64;
    const auto run = std::exchange(commands, {});
    bool succeeded = true;
    for (std::size_t index = 0; index < run.size(); ++index) {
        if (index + kAhead < run.size()) {
            const char* const ahead = reinterpret_cast<const char*>(run[index + kAhead].get());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + kLine);
        }
        succeeded &= run[index]->Execute();
    }
    return succeeded;
}

} // namespace

bool CSkinModelFactory::BuildModel(bool partial) {
    bool built = !m_parent || EnterObjectsIntoParent();

    m_report.Info("Pre-Linking objects (managing dynamic collections)...");
    built &= RunAndDiscard(m_preLinkCommands);

    if (!m_parent || partial)
        built &= PreCompile(partial);

    m_report.Info("Setting up collections count...");
    if (!partial) {
        for (const auto& setCount : std::exchange(m_countCommands, {}))
            setCount();
    }

    m_report.Info("Linking objects...");
    built &= RunAndDiscard(m_linkCommands);

    if (!partial) {
        RecordPersistentAndExposed();
        built &= CompileScripts();
    }

    m_report.Info("Cleaning...");
    Clear();
    if (m_enableAfterBuild && !partial)
        m_model.Enable(true);
    return built;
}

bool CSkinModelFactory::EnterObjectsIntoParent() {
    bool entered = true;
    ForEachEntry(m_model.GetObjects(), [&](const char* id, IDynamicObject& object) {
        // An item with a MODEL element of its own is built twice.
        if (GetObjects().FindObject(id) != &object)
            entered &= GetObjects().AddEntry(id, &object, false);
    });
    return entered;
}

bool CSkinModelFactory::PreCompile(bool partial) {
    m_report.Info("Pre-Compiling Collections...");
    const auto collections = std::exchange(m_collections, {});
    bool compiled = true;
    for (IPrototypedCollection* collection : collections)
        compiled &= collection->PreCompile();

    compiled &= DeclareObjectsToScripts();

    if (!partial) {
        for (IPrototypedCollection* collection : collections)
            collection->DisconnectPrototype();
        for (IPrototypedCollection* collection : collections)
            collection->RemovePrototype();
    }
    return compiled;
}

bool CSkinModelFactory::DeclareObjectsToScripts() {
    if (m_parent || !m_scriptEngine)
        return true;
    m_report.Info("Pre-Compiling Script Model...");
    CDynamicObjectsDictionary visible;
    if (!GetExposedNames().IsEmpty()) {
        ForEachEntry(m_model.GetObjects(), [&](const char* id, IDynamicObject& object) {
            if (GetExposedNames().IsExposed(id))
                visible.AddEntry(id, &object, false);
        });
    }
    ForEachEntry(m_model.GetExposedObjects(),
                 [&](const char* id, IDynamicObject& object) { visible.AddEntry(id, &object, false); });
    return m_scriptEngine->RegisterObjects(&visible);
}

void CSkinModelFactory::RecordPersistentAndExposed() {
    m_report.Info("Storing objects information...");
    // Most models name nothing persistent or exposed: the walk would copy every identifier and look it up for nothing.
    if (m_persistentNames.IsEmpty() && GetExposedNames().IsEmpty())
        return;
    ForEachEntry(m_model.GetObjects(), [this](const char* id, IDynamicObject& object) {
        // An item's object that the parent refused would stay on the parent's lists after the item is gone. A model
        // without a parent visits its own dictionary, which holds each object under its name.
        if (m_parent && GetObjects().FindObject(id) != &object)
            return;
        if (m_persistentNames.IsExposed(id))
            GetRootModel().AddPersistentObject(id, &object, true);
        if (GetExposedNames().IsExposed(id))
            GetRootModel().AddExposedObject(id, &object);
    });
}

bool CSkinModelFactory::CompileScripts() {
    if (m_parent || !m_scriptEngine)
        return true;
    m_report.Info("Building Script Model...");
    const bool attached = m_scriptEngine->SetModel(&m_model.GetExposedObjects());
    m_report.Info("Compiling Scripts...");
    return m_scriptEngine->Build(GetMessageLog()) && attached;
}

} // namespace Quarx::AppEngine
