#include "SkinEngine/model/SkinObject.h"

#include "SkinEngine/parser/Reporter.h"

namespace Quarx::AppEngine {

using Core::CCharString;

void ReportUnknownIdentifier(Core::IMessageLog* log, const char* id) {
    CReporter(log).Error(CCharString(id) + ": Unknown identifier (object does not exist).");
}

void ReportWrongObjectType(Core::IMessageLog* log, const char* id, const char* kindWord) {
    CReporter(log).Error(CCharString(id) + ": Unknown " + kindWord + " identifier (wrong object type).");
}

void ForEachEntry(const Runtime::IDynamicObjectsDictionary& objects,
                  const std::function<void(const char*, Runtime::IDynamicObject&)>& visit) {
    std::vector<CCharString> ids;
    const auto iterator = objects.GetIdIterator();
    for (iterator->First(); !iterator->IsEnd(); iterator->Next())
        ids.emplace_back(iterator->GetValue());

    for (const CCharString& id : ids) {
        if (Runtime::IDynamicObject* object = objects.FindObject(id))
            visit(id, *object);
    }
}

} // namespace Quarx::AppEngine
