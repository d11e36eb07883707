#pragma once

#include "SkinEngine/model/ConnectCommand.h"
#include "SkinEngine/model/CustomActionFactory.h"
#include "SkinEngine/parser/Reporter.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"

#include <map>

namespace Quarx::AppEngine {

class CSkinCollectionBase;
class CSkinParser;
class IAppScriptEngine;
class IAppScriptEngineFactory;
class IPrototypedCollection;
class ISkinCollectionItemFactory;

/// How a published property describes itself.
struct SPropertyDescription {
    int type;
    double minimum;
    double maximum;
    double defaultValue;
    const char* unit = "";
    const char* valueTexts = nullptr; ///< Separated by ";", for the values from `firstValue` on.
    const char* name = nullptr;       ///< In place of the identifier.
    const char* format = nullptr;     ///< As printf takes it.
    int firstValue = 0;

    static SPropertyDescription Switch(bool isOn, const char* valueTexts = nullptr) {
        return {DataModel::Objects::kParamTypeBoolean, 0, 1, isOn ? 1. : 0., "", valueTexts};
    }
};

/// [owner] Turns the MODEL section of a skin into the objects of a model, in three stages: a pre-parse pass notes which
/// names the skin refers to, the parse pass creates the objects of those names, and `BuildModel` binds them to each
/// other. The elements themselves are in elements/.
class CSkinModelFactory {
public:
    using Attributes = Containers::IConstNamedAttributes;
    using LinkCommand = std::unique_ptr<Core::TIReturnCommand<bool>>;

    /// All are borrowed, and the log may be null. The factory of a collection's item is given the model of the whole
    /// skin as parent: names are looked up there, and the item's objects are entered there too.
    /// Registers the handlers of the parse pass.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model, ISkinModel* parent = nullptr);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    virtual ~CSkinModelFactory();

    static const char* GetModelLanguageVersion() { return "2.0"; }

    // Settings. What is passed by pointer is borrowed and may be null.

    void SetSkinModel(ISkinModel* parent) { m_parent = parent; }
    void SetScriptEngineFactory(IAppScriptEngineFactory* factory) { m_scriptEngineFactory = factory; }
    void SetSkinUICapture(Core::ICapture* capture) { m_skinUICapture = capture; }
    void SetEnableAfterBuild(bool enable) { m_enableAfterBuild = enable; }

    /// The preprocessor variables with which every pass starts.
    Containers::CNamedAttributes& GetVariables() { return m_variables; }

    /// False, with an owned factory deleted, when the type name is null, empty or taken.
    bool RegisterCustomActionFactory(const char* type, ICustomActionFactory* factory, bool owned);
    bool UnregisterCustomActionFactory(const char* type);

    // Whole documents, whose root is MODEL. The end of that element runs `BuildModel`.

    /// Without `preParse`, or after a separate pre-parse, every name counts as referenced.
    bool ParseModel(const char* path, bool preParse = true);
    bool ParseModelText(const char* text, bool preParse = true);

    /// The first pass alone, for an owner that imports the referenced objects before it calls `ParseModel`.
    bool PreParseModel(const char* path);
    bool PreParseModelText(const char* text);

    // The steps, for an owner that runs the parser itself.

    void RegisterPreParseElements();
    void RegisterModelElements();
    void PassVariablesToParser();

    /// Sets the model's id and the refresh times of its proxies, and publishes "alive".
    bool StartModelElement(const Attributes& attributes);
    bool EndModelElement() { return BuildModel(false); }

    /// Runs what the elements have queued, every step even after a failure, and then `Clear`. A partial build, that of
    /// a collection's prototype, makes no items, records and compiles nothing, and leaves the model off.
    bool BuildModel(bool partial = true);

    /// Forgets everything that a pass has left, without running it. Due before the model is cleared.
    void Clear();

    // What element handlers work with.

    const CReporter& Report() const { return m_report; }
    Core::IMessageLog* GetMessageLog() const { return m_report.GetLog(); }
    CSkinParser& GetParser() const { return m_parser; }
    Core::ICapture* GetSkinUICapture() const { return m_skinUICapture; }

    /// Receives the objects.
    ISkinModel& GetModel() const { return m_model; }
    ISkinModel* GetParentModel() const { return m_parent; }

    /// The model of the whole skin, which has every object and the names: the parent if there is one.
    ISkinModel& GetRootModel() const { return m_parent ? *m_parent : m_model; }
    ISkinDynamicObjectsDictionary& GetObjects() const { return GetRootModel().GetObjects(); }
    CSkinModelExposure& GetReferencedNames() const { return GetRootModel().GetReferencedNames(); }
    CSkinModelExposure& GetExposedNames() const { return GetRootModel().GetExposedNames(); }
    bool IsReferenced(const char* name) const { return GetReferencedNames().IsExposed(name); }

    void MakeObjectPersistent(const char* name) { m_persistentNames.Expose(name); }

    /// Made on first need and owned by the model. Null for a collection's item, or when none can be made.
    IAppScriptEngine* GetScriptEngine();

    /// `<path>#1`, `<path>#2` and so on, so that one file can be added to the scripts more than once.
    Core::CCharString MakeScriptSectionName(const char* path);

    /// Null for a null or unknown type.
    const ICustomActionFactory* FindCustomActionFactory(const char* type) const;

    /// Reads a whole file, or logs why not.
    static bool LoadFile(const char* path, std::string& content, Core::IMessageLog* log);

    // Between the start and the end of a COLLECTION or FOREACH. Their content is recorded, so only one is ever open.

    /// Null when the element's start failed.
    CSkinCollectionBase* GetOpenCollection() const { return m_openCollection; }
    void SetOpenCollection(CSkinCollectionBase* collection) { m_openCollection = collection; }

    /// For the end of either element: the open collection takes the item factory over and is no longer open. Without
    /// one the item factory is deleted. Always true.
    bool AttachCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory);

    /// What the pre-parse pass replays the content with.
    Containers::CNamedAttributes& GetPreParsedItemAttributes() { return m_preParsedItemAttributes; }

    // For the pre-parse pass. Each notes names as referenced, ignores a missing attribute and answers true.

    bool CollectReferencedId(const Attributes& attributes, const char* attributeName);
    bool CollectReferencedIdList(const Attributes& attributes, const char* attributeName);

    /// Notes "id" if the element is "persistent" or "exposed".
    bool CollectKeptId(const Attributes& attributes);

    /// Adds the items of a list separated by ";", which may be null, to the set; without one, to the referenced names.
    void ExposeIdList(const char* list, ISkinModelExposure* names = nullptr);

    // The work of `BuildModel`, in the order in which it is done.

    void QueuePreLinkCommand(LinkCommand command) { m_preLinkCommands.push_back(std::move(command)); }
    void QueuePreCompile(IPrototypedCollection& collection) { m_collections.push_back(&collection); }
    void QueueCountCommand(std::function<void()> command) { m_countCommands.push_back(std::move(command)); }
    void QueueLinkCommand(LinkCommand command) { m_linkCommands.push_back(std::move(command)); }

    /// A `TConnectCommand`. Both functions take a `Source&`, and `connect` may answer whether it accepts it.
    template <class Source, class Connect, class Release>
    LinkCommand MakeConnectCommand(const char* id, Connect connect, Release release) const {
        auto accept = [connect = std::move(connect)](Source& source) {
            if constexpr (std::is_void_v<decltype(connect(source))>) {
                connect(source);
                return true;
            } else {
                return connect(source);
            }
        };
        using Command = TConnectCommand<Source, decltype(accept), Release>;
        return std::make_unique<Command>(m_model, GetRootModel(), id, std::move(accept), std::move(release));
    }

    template <class Source, class Connect, class Release>
    void QueueConnect(const char* id, Connect connect, Release release) {
        QueueLinkCommand(MakeConnectCommand<Source>(id, std::move(connect), std::move(release)));
    }

    /// Hands the object to a setter, and the placeholder if the object is removed:
    /// `QueueConnect(from, link, &CLink::SetSource)`.
    /// Here and below, the target must live until the factory's model is disconnected.
    template <class Target, class Class, class Result, class Source>
    void QueueConnect(const char* id, Target& target, Result (Class::*set)(Source*),
                      std::type_identity_t<Source>* placeholder = nullptr) {
        QueueConnect<Source>(
            id, [&target, set](Source& source) { (target.*set)(&source); },
            [&target, set, placeholder](Source&) { (target.*set)(placeholder); });
    }

    /// For a setter that takes a reference, which is given the placeholder if the object is removed.
    template <class Target, class Class, class Result, class Source>
    void QueueConnect(const char* id, Target& target, Result (Class::*set)(Source&),
                      std::type_identity_t<Source>& placeholder) {
        QueueConnect<Source>(
            id, [&target, set](Source& source) { (target.*set)(source); },
            [&target, set, &placeholder](Source&) { (target.*set)(placeholder); });
    }

    // Publishing a property of an object as a parameter. Nothing is made unless the skin refers to the name, and the
    // answer is false only when the name is taken. `binding` is the arguments of the wrapper's constructor, such as
    // (&timer, &CTimer::GetPeriod, &CTimer::SetPeriod) or (getter, setter, DataModel::OwnerEvents{&changed}).
    // The owner must live until the factory's model is disconnected.

    /// `<id>.<property>`; empty when the element has no "id" or the skin does not refer to that name.
    Core::CCharString GetPublishedName(const Attributes& attributes, const char* property) const;

    template <class Wrapper = DataModel::CParamWrapper, class... Binding>
    bool PublishParam(const char* name, const SPropertyDescription& description, Binding&&... binding) {
        if (!*name || !IsReferenced(name))
            return true;
        auto wrapper = std::make_unique<Wrapper>(std::forward<Binding>(binding)...);
        DescribeProperty(wrapper->GetInfo(), name, description);
        if constexpr (std::is_base_of_v<DataModel::ICaptureParam, Wrapper>)
            return m_model.AddDisconnectableParam(name, wrapper.release(), &GetReferencedNames(), true);
        else
            return m_model.AddDisconnectableConstParam(name, wrapper.release(), &GetReferencedNames(), true);
    }

    template <class Wrapper = DataModel::CParamWrapper, class... Binding>
    bool PublishProperty(const Attributes& attributes, const char* property, const SPropertyDescription& description,
                         Binding&&... binding) {
        return PublishParam<Wrapper>(GetPublishedName(attributes, property), description,
                                     std::forward<Binding>(binding)...);
    }

    template <class... Binding>
    bool PublishConstProperty(const Attributes& attributes, const char* property,
                              const SPropertyDescription& description, Binding&&... binding) {
        return PublishProperty<DataModel::CConstParamWrapper>(attributes, property, description,
                                                              std::forward<Binding>(binding)...);
    }

    // Attributes that many elements share. A prefix goes before every attribute's name but "id".

    /// "from" and "to", or "id1" and "id2". False, with an error, when one is missing or empty.
    bool ReadLinkEnds(const Attributes& attributes, Core::CCharString& from, Core::CCharString& to) const;
    bool ReadConnectionEnds(const Attributes& attributes, Core::CCharString& first, Core::CCharString& second) const;

    static int ParseParamType(const Attributes& attributes, const char* attributeName);
    static bool ReadNameAndComment(DataModel::IObjectInfo& info, const Attributes& attributes, const char* prefix = "");
    bool ReadValueFormat(DataModel::Objects::CParamValueToText& converter, const Attributes& attributes) const;
    void ReadPersistentExposed(const char* name, const Attributes& attributes);

    /// The description borrows its converter from the model from then on, and must live until that is disconnected.
    bool ReadParamAttributes(DataModel::Objects::IParamInfo& info, const Attributes& attributes,
                             const char* prefix = "");

    /// `ReadParamAttributes` for each axis, with the prefixes "x_", "y_" and "z_".
    bool ReadAxes(DataModel::Objects::CCurveInfo& info, const Attributes& attributes);
    bool ReadAxes(DataModel::Objects::CSurfaceInfo& info, const Attributes& attributes);

    /// Each applies the attribute and publishes it as a property of the same name.
    bool ReadEnabledAttribute(Core::IEnable& object, const Attributes& attributes, const char* prefix = "");
    bool ReadReverseAttribute(DataModel::IReverse& object, const Attributes& attributes, const char* prefix = "");
    bool ReadRefreshTimeAttribute(Core::IRefreshTime& object, const Attributes& attributes,
                                  const char* attributeName = nullptr);

private:
    using ParseFunction = bool (CSkinParser::*)(const char*);

    // Passes: SkinModelFactory.cpp
    bool Parse(ParseFunction parse, const char* source, bool preParse);
    bool PreParse(ParseFunction parse, const char* source);
    bool RunPass(ParseFunction parse, const char* source, void (CSkinModelFactory::*registerElements)());

    // Build: SkinModelFactoryBuild.cpp
    bool EnterObjectsIntoParent();
    bool PreCompile(bool partial);
    bool DeclareObjectsToScripts();
    void RecordPersistentAndExposed();
    bool CompileScripts();

    // Attributes: SkinModelFactoryAttributes.cpp
    static void DescribeProperty(DataModel::Objects::CParamInfo& info, const char* name,
                                 const SPropertyDescription& description);
    void ReadRefreshTimes(const Attributes& attributes);
    bool CheckEnds(const char* what, const char* firstName, const char* first, const char* secondName,
                   const char* second) const;
    bool ReadValueTexts(DataModel::Objects::IParamInfo& info, const Attributes& attributes, const char* prefix);

    CReporter m_report;
    CSkinParser& m_parser;
    ISkinModel& m_model;
    ISkinModel* m_parent;
    IAppScriptEngineFactory* m_scriptEngineFactory;
    Core::ICapture* m_skinUICapture = nullptr;
    bool m_enableAfterBuild = true;
    Containers::CNamedAttributes m_variables;
    CoreUtilities::TTextMap<Core::TOwnership<ICustomActionFactory>> m_customActionFactories;

    // What `Clear` forgets.
    bool m_preParsed = false;
    CSkinModelExposure m_persistentNames;
    IAppScriptEngine* m_scriptEngine = nullptr;
    std::map<Core::CCharString, int> m_scriptUseCounts;
    CSkinCollectionBase* m_openCollection = nullptr;
    Containers::CNamedAttributes m_preParsedItemAttributes;
    std::vector<LinkCommand> m_preLinkCommands;
    std::vector<IPrototypedCollection*> m_collections;
    std::vector<std::function<void()>> m_countCommands;
    std::vector<LinkCommand> m_linkCommands;
};

/// Reads a model file into the model and builds it. The log may be null.
bool LoadModelFromFile(const char* path, ISkinModel& model, Core::IMessageLog* log);

} // namespace Quarx::AppEngine
