// MODEL itself, and the lists of persistent and exposed objects.

#include "SkinEngine/model/elements/ModelElement.h"

namespace Quarx::AppEngine {

namespace {

using Attributes = CSkinModelFactory::Attributes;

bool StartModel(CSkinModelFactory& factory, const Attributes& attributes) {
    return factory.StartModelElement(attributes);
}

bool EndModel(CSkinModelFactory& factory) {
    return factory.EndModelElement();
}

// Serves all three list elements, so it collects from both attributes whichever of them the
// element goes on to use.
bool PreParseList(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.CollectReferencedIdList(attributes, "object_ids");
    return factory.CollectReferencedIdList(attributes, "param_ids");
}

bool ParsePersistentList(CSkinModelFactory& factory, const Attributes& attributes) {
    // A param_ids attribute wins as soon as it is present, even when empty. With param_ids="a" and
    // object_ids="b" only a becomes persistent; b is used only when param_ids is absent.
    const char* paramIds = attributes.GetValue("param_ids");
    for (const Core::CCharString& id : SplitIdList(paramIds ? paramIds : attributes.GetValue("object_ids")))
        factory.MakeObjectPersistent(id);
    return true;
}

bool ParseExposedList(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.ExposeIdList(attributes.GetValue("object_ids"), &factory.GetExposedNames());
    return true;
}

// MODEL is the only entry here with an end handler. The two persistent lists share both handlers,
// so either element accepts either attribute.
constexpr SModelElement kElements[] = {
    {.name = kModelElementName, .preParse = nullptr, .parse = StartModel, .parseEnd = EndModel},
    {"PERSISTENT_PARAMS", PreParseList, ParsePersistentList},
    {"PERSISTENT_OBJECTS", PreParseList, ParsePersistentList},
    {"EXPOSED_OBJECTS", PreParseList, ParseExposedList},
};

} // namespace

ModelElements GetSectionElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
