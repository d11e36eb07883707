#pragma once

#include "SkinEngine/model/CustomActionFactory.h"
#include "SkinEngine/model/SkinObject.h"
#include "SkinEngine/ui/SkinAttributes.h"
#include "foundation/runtime/AppModelConnect.h"
#include "foundation/system/FilePath.h"

// What the built-in ACTION types share: their bases, their factories and the way they find the objects that their
// attributes name. All of them run on the model's thread.
namespace Quarx::AppEngine {

class CSkinModelFactory;

/// Keeps the log that look-ups report to; the log is borrowed and may be null.
class CBaseCustomAction : public virtual ICustomAction {
public:
    Core::IMessageLog* SetContext(Core::IMessageLog* log) override { return std::exchange(m_context, log); }

protected:
    /// The log of the present look-up, or null.
    Core::IMessageLog* GetContext() const { return m_context; }

    /// Any object of that identifier, or null, which is reported.
    Runtime::IDynamicObject* FindObject(IAppModelConnect& model, const char* id) const;

    /// The object of that identifier seen through the interface, or null, which is reported with the word.
    template <class Interface>
    Interface* FindConnectedObject(IAppModelConnect& model, const char* id, const char* word) const {
        Runtime::IDynamicObject* const object = FindObject(model, id);
        if (!object)
            return nullptr;
        auto* const found = Runtime::QueryInterface<Interface>(object);
        if (!found)
            ReportWrongObjectType(m_context, id, word);
        return found;
    }

private:
    Core::IMessageLog* m_context = nullptr;
};

/// Keeps the log that it is given, and hands it to no action.
class CBaseCustomActionFactory : public virtual ICustomActionFactory {
public:
    Core::IMessageLog* SetContext(Core::IMessageLog* log) override { return std::exchange(m_context, log); }

private:
    Core::IMessageLog* m_context = nullptr;
};

/// The factory of one action class, which is made from the ACTION element's attributes. It never refuses.
template <class Action, class Base = CBaseCustomActionFactory>
class TCustomActionFactory : public Base {
public:
    ICustomAction* Create(const Containers::IConstNamedAttributes& attributes) const override {
        return new Action(attributes);
    }
};

/// Registers the twelve built-in types with the factory, which owns them.
void RegisterBuiltInActions(CSkinModelFactory& factory);

/// The attribute's text, normalised as a path; empty when it is absent.
System::CFilePath ReadPath(const Containers::IConstNamedAttributes& attributes, const char* name);

/// The attribute's text, or an empty one.
Core::CCharString ReadText(const Containers::IConstNamedAttributes& attributes, const char* name);

/// Normalised, and put under the root when that is given and the path is relative.
System::CFilePath ResolveAgainstRoot(const char* path, const System::CFilePath& root);

/// Normalised, and without the root in front when it lies under a given root (letter case aside).
System::CFilePath StoreRelativeToRoot(const char* path, const System::CFilePath& root);

/// "file_types", or "*" when it is absent.
Core::CCharString ReadFileTypes(const Containers::IConstNamedAttributes& attributes);

/// The extension that a save dialog appends: the first of the file types without "*.", or none for "*".
Core::CCharString GetDefaultExtension(const char* fileTypes);

/// Sets the parameter to the value within a gesture of its own.
void SetInGesture(DataModel::ICaptureParam& param, double value);

} // namespace Quarx::AppEngine
