/*
 * Finds objects by identifier for the actions, reporting those that are missing, and turns
 * attribute text into paths, file types and extensions. `ResolveAgainstRoot` and
 * `StoreRelativeToRoot` work in opposite directions; with an empty root, both merely normalise.
 */
#include "SkinEngine/ui/actions/CustomActionBase.h"

#include "foundation/core/CharStringTokenizer.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using System::CFilePath;

Runtime::IDynamicObject* CBaseCustomAction::FindObject(IAppModelConnect& model, const char* id) const {
    Runtime::IDynamicObject* const object = model.FindObject(id);
    if (!object)
        ReportUnknownIdentifier(m_context, id);
    return object;
}

CFilePath ReadPath(const Containers::IConstNamedAttributes& attributes, const char* name) {
    CFilePath path(attributes.GetValue(name));
    path.Normalize();
    return path;
}

CCharString ReadText(const Containers::IConstNamedAttributes& attributes, const char* name) {
    return attributes.GetValue(name);
}

CCharString ReadFileTypes(const Containers::IConstNamedAttributes& attributes) {
    const char* types = attributes.GetValue("file_types");
    return types ? types : "*";
}

CFilePath ResolveAgainstRoot(const char* path, const CFilePath& root) {
    CFilePath resolved(path);
    resolved.Normalize();
    if (!root.IsEmpty())
        resolved.MakeAbsolute(root);
    return resolved;
}

CFilePath StoreRelativeToRoot(const char* path, const CFilePath& root) {
    CFilePath stored(path);
    stored.Normalize();
    if (!root.IsEmpty())
        stored.MakeRelative(root);
    return stored;
}

CCharString GetDefaultExtension(const char* fileTypes) {
    const CCharString types(fileTypes);
    // Leaves early so that `front` is not asked of an empty text's tokens.
    if (types.IsEmpty())
        return {};
    // Only the first type counts: "*.wav;*.aif" gives "wav". Both "*" and "*.*" come down to "*",
    // which stands for no extension.
    CCharString extension = Core::Tokenize(types, ';').front();
    extension.Replace("*.", "");
    return extension == "*" ? CCharString() : extension;
}

void SetInGesture(DataModel::ICaptureParam& param, double value) {
    param.Capture();
    param.SetValue(value);
    param.Release();
}

} // namespace Quarx::AppEngine
