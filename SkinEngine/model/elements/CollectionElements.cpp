// COLLECTION and FOREACH, whose content is recorded and then replayed once for each item.

#include "SkinEngine/model/SkinCollection.h"
#include "SkinEngine/model/SkinModelCollectionItemFactory.h"
#include "SkinEngine/model/elements/ModelElement.h"
#include "SkinEngine/parser/SkinParser.h"

#include <limits>

namespace Quarx::AppEngine {

using Containers::GetIntAttribute;
using Core::CCharString;
using DataModel::IConstCollection;
using DataModel::Objects::kParamTypeInteger;

namespace {

using Attributes = CSkinModelFactory::Attributes;

constexpr int kMaxIntegerCount = std::numeric_limits<int>::max();
constexpr const char* kSourcesAttribute = "collection_id";

const char* GetItemIdName(const Attributes& attributes) {
    return GetTextOr(attributes, "item_name", CSkinCollectionBase::kDefaultItemIdName);
}

// For the identifier list this gives list.count. Open exposes that name and StartPreParse marks it
// as referenced, so both must form it in the same way.
CCharString GetCountName(const char* id) {
    return CCharString(id) + ".count";
}

// This is the part that COLLECTION and FOREACH share. The collection must already belong to the
// model, because the queue keeps a plain pointer that the build uses later.
void Open(CSkinModelFactory& factory, CSkinCollectionBase& collection, const Attributes& attributes) {
    collection.SetItemIdName(GetItemIdName(attributes));
    factory.SetOpenCollection(&collection);
    factory.QueuePreCompile(collection);
    if (const char* id = GetElementId(attributes); id && IsTrue(attributes, "exposed"))
        factory.GetExposedNames().Expose(GetCountName(id));
}

bool StartCollection(CSkinModelFactory& factory, const Attributes& attributes) {
    // Recording begins before any check, so it is also on when the element is refused below and
    // EndCollection has a recording to end.
    factory.GetParser().BeginRecordingContent();
    const char* id = GetElementId(attributes);
    if (!id)
        return ReportMissingId(factory, "collection");

    auto* collection = new CSkinCollection(id);
    factory.GetModel().AddCollection(id, collection, nullptr, true);
    factory.ReadPersistentExposed(id, attributes);
    Open(factory, *collection, attributes);

    const int least = GetIntAttribute(attributes, "min_count", 0);
    const int most =
        std::min(GetIntAttribute(attributes, "max_count", kMaxIntegerCount), SkinBounds::kMaxCollectionCount);
    // With min_count 2 and max_count 5, a count of 9 becomes 5 and a count of 0 becomes 2; if the
    // two limits cross, max_count wins. The limit used here is the one from the attributes,
    // without the cap that is in "most", so that a count above the cap is reported instead of
    // being cut silently.
    const int count = std::min(std::max(GetIntAttribute(attributes, "count", 0), least),
                               GetIntAttribute(attributes, "max_count", kMaxIntegerCount));
    if (count > SkinBounds::kMaxCollectionCount)
        return factory.GetParser().ReportErrorHere(
            CCharString(id) + ": a count of " + Core::IntToString(count) + " is more than the " +
            Core::IntToString(SkinBounds::kMaxCollectionCount) + " items that a collection may have");
    // The count is not set at once, since the item content is still to be recorded. BuildModel
    // sets the counts after the collections are pre-compiled and before it runs the link commands;
    // a partial build does not set them.
    factory.QueueCountCommand([collection, count] { collection->SetCount(count); });
    const SPropertyDescription description{kParamTypeInteger, double(least), double(most), double(count)};
    return factory.PublishProperty(attributes, "count", description, collection, &CSkinCollection::GetCount,
                                   &CSkinCollection::SetCount, nullptr, nullptr, &collection->GetCountChangedEvent());
}

void QueueSources(CSkinModelFactory& factory, CForEachSkinCollection& collection, const char* sourceIds) {
    for (const CCharString& id : SplitIdList(sourceIds)) {
        // Sources are connected in the pre-link step, ahead of the pre-compilation of collections.
        // The identifier is copied into the first lambda because the list it comes from is gone by
        // the time the command runs.
        factory.QueuePreLinkCommand(factory.MakeConnectCommand<IConstCollection>(
            id, [&collection, id](IConstCollection& source) { collection.AddSource(id, source); },
            [&collection](IConstCollection& source) { collection.RemoveSource(source); }));
    }
    // This is queued last because the commands run in order: the collection starts to follow its
    // sources once the look-ups of all of them have been tried.
    factory.QueuePreLinkCommand(std::make_unique<Core::TLambdaReturnCommand<bool>>([&collection] {
        collection.FollowSources();
        return true;
    }));
}

bool StartForEach(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.GetParser().BeginRecordingContent();
    const char* sourceIds = attributes.GetValue(kSourcesAttribute);
    if (!sourceIds)
        return factory.Report().Error("Cannot create \"foreach\" collection, collection_id field is empty.");

    const char* id = GetElementId(attributes);
    auto* collection = new CForEachSkinCollection(id);
    // Unlike COLLECTION, this element may lack an identifier. The model then owns the collection
    // without a name by which others could find it.
    if (id)
        factory.GetModel().AddConstCollection(id, collection, nullptr, true);
    else
        factory.GetModel().AddDisconnectable(collection, true);
    Open(factory, *collection, attributes);
    QueueSources(factory, *collection, sourceIds);
    // The count is published as read only and no count command is queued, because the number of
    // items follows from the sources.
    return factory.PublishConstProperty(attributes, "count", {kParamTypeInteger, 0, kMaxIntegerCount, 0}, collection,
                                        &CForEachSkinCollection::GetCount, &collection->GetCountChangedEvent());
}

bool EndCollection(CSkinModelFactory& factory) {
    CSkinParser& parser = factory.GetParser();
    auto content = parser.EndRecordingContent();
    // Without content no item factory is attached, and the element still succeeds. Otherwise the
    // item factory takes the recording over.
    return !content || factory.AttachCollectionItemFactory(std::make_unique<CSkinModelCollectionItemFactory>(
                           factory.GetRootModel(), std::move(content), parser));
}

/// The content is replayed once with "*" for the index, so that what any item refers to counts as referenced.
template <bool HasSources>
bool StartPreParse(CSkinModelFactory& factory, const Attributes& attributes) {
    constexpr const char* kAnyIndex = "*";
    factory.GetParser().BeginRecordingContent();
    const char* id = GetElementId(attributes);
    if (id && (IsTrue(attributes, "persistent") || IsTrue(attributes, "exposed")))
        factory.GetReferencedNames().Expose(GetCountName(id));

    Containers::CNamedAttributes& anyItem = factory.GetPreParsedItemAttributes();
    // The factory has one such set of attributes, so the names of an earlier collection are
    // removed first. What is filled in here is read by EndPreParse.
    anyItem.Clear();
    CSkinCollectionBase::NameItem(anyItem, GetItemIdName(attributes), id, kAnyIndex);
    if constexpr (HasSources) {
        for (const CCharString& source : SplitIdList(attributes.GetValue(kSourcesAttribute)))
            CSkinCollectionBase::NameSourceItem(anyItem, GetItemIdName(attributes), source, kAnyIndex);
    }
    return true;
}

bool EndPreParse(CSkinModelFactory& factory) {
    CSkinParser& parser = factory.GetParser();
    if (const auto content = parser.EndRecordingContent())
        content->Instantiate(factory.GetPreParsedItemAttributes(), &parser)->Continue();
    return true;
}

constexpr SModelElement kElements[] = {
    {"COLLECTION", StartPreParse<false>, StartCollection, EndPreParse, EndCollection},
    {"FOREACH", StartPreParse<true>, StartForEach, EndPreParse, EndCollection},
};

} // namespace

ModelElements GetCollectionElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
