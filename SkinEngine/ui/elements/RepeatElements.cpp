// COLLECTION and FOREACH in the user-interface section: the model section makes the collection and records the
// content, which is then built as user interface once for each item.
#include "SkinEngine/model/elements/ModelElement.h"
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/GUISkinData.h"
#include "SkinEngine/ui/SkinUICollectionItemFactory.h"
#include "SkinEngine/ui/elements/UIElement.h"

#include <algorithm>

namespace Quarx::AppEngine {

using Handler = CSkinUIElementsHandler;

namespace {

/// The model section's start of the element of that name.
template <const char* kName>
bool Begin(Handler& handler, const SkinAttributes& attributes) {
    static const auto start = std::ranges::find_if(GetCollectionElements(), [](const SModelElement& element) {
                                  return std::string_view(element.name) == kName;
                              })->parse;
    return start(handler.GetModelFactory(), attributes);
}

bool End(Handler& handler) {
    std::unique_ptr<IParsedTemplate> content = handler.GetParser().EndRecordingContent();
    CSkinModelFactory& model = handler.GetModelFactory();
    if (!content || !model.GetOpenCollection())
        return true;
    auto& parent = dynamic_cast<CGUISkinData&>(handler.GetRootSkinUI());
    auto factory = std::make_unique<CSkinUICollectionItemFactory>(parent, std::move(content), handler.GetParser(),
                                                                  handler.GetResources(), handler.SaveState());
    factory->SetOpenList(&handler.GetOpenList());
    CSkinUICollectionItemFactory& attached = *factory;
    model.AttachCollectionItemFactory(std::move(factory));
    // Items that are made later open their own widgets.
    handler.RunAfterBuild([&attached] { attached.SetOpenList(nullptr); });
    return true;
}

constexpr char kCollection[] = "COLLECTION";
constexpr char kForEach[] = "FOREACH";

constexpr SUIElement kElements[] = {
    {kCollection, Begin<kCollection>, nullptr, ETextStyle::kInherited, End},
    {kForEach, Begin<kForEach>, nullptr, ETextStyle::kInherited, End},
};

} // namespace

UIElements GetRepeatElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
