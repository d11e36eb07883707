#include "SkinEngine/model/SkinObject.h"

#include "SkinEngine/parser/Reporter.h"

#include <string>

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
    // The identifiers are copied one after another into one buffer, each with its terminator: a skin's dictionary has
    // thousands, and a string apiece would cost as much as the visits.
    std::string texts;
    std::vector<size_t> starts;
    const auto iterator = objects.GetIdIterator();
    for (iterator->First(); !iterator->IsEnd(); iterator->Next()) {
        starts.push_back(texts.size());
        texts.append(iterator->GetValue()).push_back('\0');
    }

    for (const size_t start : starts) {
        const char* const id = texts.c_str() + start;
        if (Runtime::IDynamicObject* object = objects.FindObject(id))
            visit(id, *object);
    }
}

} // namespace Quarx::AppEngine
