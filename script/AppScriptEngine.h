#pragma once

#include "foundation/core/Interfaces.h"

// How a skin sees its scripts. An engine takes no lock: its script runs, too, are its owner's.

namespace Quarx::Core {
class ICommand;
class IMessageLog;
} // namespace Quarx::Core

namespace Quarx::AppEngine {

class ISkinDynamicObjectsDictionary;

/// [owner] Collects the sections of one script module and builds it. A log is borrowed for the call and may be null.
class IScriptLoader {
public:
    virtual ~IScriptLoader() = default;

    virtual bool AddScriptFile(const char* path, Core::IMessageLog* log) = 0;
    virtual bool AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log) = 0;

    /// "OpenGL" is the only library. False for any other name, and for a second import.
    virtual bool ImportLibrary(const char* name) = 0;

    /// Builds the module, then compiles the commands that are not compiled yet. False when any of them failed.
    virtual bool Build(Core::IMessageLog* log) = 0;

    /// The folders in which scripts may open files: the skin's own, against which relative names are taken, and the
    /// product's data folder. Either may be empty. Scripts open nothing elsewhere, and write only in the skin's own
    /// folder where that is the user's (`System::GetWritableSkinFolder`), never in the product's files.
    virtual void SetFileFolders(const char* skinFolder, const char* dataFolder) = 0;
};

/// [owner] The script engine of one skin. The calling order is: sections, imports and commands; `RegisterObjects`;
/// `SetModel`; `Build`; and `Disconnect` before the model's objects go.
class IAppScriptEngine : public virtual Core::IDisconnect, public virtual IScriptLoader {
public:
    /// A command that runs the text, in which the word `this` stands for the owner, if one is named.
    /// The engine owns the command. It does nothing before `Build` and after `Disconnect`.
    virtual Core::ICommand* CreateCommand(const char* script, const char* ownerId) = 0;

    /// Declares the script types of the objects. The dictionary is not kept.
    virtual bool RegisterObjects(ISkinDynamicObjectsDictionary* objects) = 0;

    /// Makes a global variable of each object that `RegisterObjects` knew, and follows the collections among them.
    /// The dictionary is borrowed until `Disconnect`.
    virtual bool SetModel(ISkinDynamicObjectsDictionary* model) = 0;
};

class IAppScriptEngineFactory {
public:
    virtual ~IAppScriptEngineFactory() = default;

    /// A new engine, owned by the caller; null when none can be set up.
    [[nodiscard]] virtual IAppScriptEngine* CreateScriptEngine() = 0;
};

} // namespace Quarx::AppEngine
