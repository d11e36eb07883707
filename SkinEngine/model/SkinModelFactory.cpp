#include "SkinEngine/model/SkinModelFactory.h"

#include "SkinEngine/model/SkinCollection.h"
#include "SkinEngine/model/elements/ModelElement.h"
#include "SkinEngine/parser/SkinParser.h"
#include "audio/connections/AudioPluginDataPath.h"
#include "math/formula/FormulaTree.h"
#include "platform/system/FileContent.h"
#include "script/ASAppScriptEngineFactory.h"

#include <limits>

namespace Quarx::AppEngine {

using Core::CCharString;

namespace {

void RegisterHandlers(CSkinModelFactory& factory, const char* name, SModelElement::Start start,
                      SModelElement::End end) {
    CSkinParser& parser = factory.GetParser();
    if (start)
        parser.RegisterStartElementHandler(name, std::bind_front(start, std::ref(factory)));
    if (end)
        parser.RegisterEndElementHandler(name, std::bind_front(end, std::ref(factory)));
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinModel& model, ISkinModel* parent)
    : m_report(log), m_parser(parser), m_model(model), m_parent(parent),
      m_scriptEngineFactory(&AppEngineAngelScript::CASAppScriptEngineFactory::Instance()) {
    CCharString largest;
    largest.Format("%f", std::numeric_limits<double>::max());
    m_variables.SetValue("_PARAM_MAX_", largest);
    RegisterModelElements();
}

CSkinModelFactory::~CSkinModelFactory() = default;

bool CSkinModelFactory::RegisterCustomActionFactory(const char* type, ICustomActionFactory* factory, bool owned) {
    Core::TOwnership holder(factory, owned);
    if (!factory)
        return false;
    factory->SetContext(GetMessageLog());
    return type && *type && m_customActionFactories.try_emplace(type, std::move(holder)).second;
}

bool CSkinModelFactory::UnregisterCustomActionFactory(const char* type) {
    return m_customActionFactories.erase(type) > 0;
}

const ICustomActionFactory* CSkinModelFactory::FindCustomActionFactory(const char* type) const {
    const auto found = m_customActionFactories.find(DataModel::TextOrEmpty(type));
    return found == m_customActionFactories.end() ? nullptr : found->second.Get();
}

bool CSkinModelFactory::ParseModel(const char* path, bool preParse) {
    return Parse(&CSkinParser::ParseRootFile, path, preParse);
}

bool CSkinModelFactory::ParseModelText(const char* text, bool preParse) {
    return Parse(&CSkinParser::ParseSkinBuffer, text, preParse);
}

bool CSkinModelFactory::PreParseModel(const char* path) {
    return PreParse(&CSkinParser::ParseRootFile, path);
}

bool CSkinModelFactory::PreParseModelText(const char* text) {
    return PreParse(&CSkinParser::ParseSkinBuffer, text);
}

bool CSkinModelFactory::Parse(ParseFunction parse, const char* source, bool preParse) {
    bool parsed = true;
    if (m_preParsed || !preParse)
        GetReferencedNames().Expose("*");
    else
        parsed = PreParse(parse, source);

    if (parsed) {
        m_report.Info("Parsing the model...");
        parsed = RunPass(parse, source, &CSkinModelFactory::RegisterModelElements);
    }
    if (parsed)
        return true;
    Clear(); // a broken document never reaches the end of its root, where the build would have done so
    return m_report.Error("Fatal error: model parsing failed");
}

bool CSkinModelFactory::PreParse(ParseFunction parse, const char* source) {
    m_report.Info("Pre-Parsing the model...");
    m_preParsed = RunPass(parse, source, &CSkinModelFactory::RegisterPreParseElements);
    return m_preParsed;
}

bool CSkinModelFactory::RunPass(ParseFunction parse, const char* source,
                                void (CSkinModelFactory::*registerElements)()) {
    m_parser.ClearElementHandlers();
    m_parser.SetRootElementName(kModelElementName);
    (this->*registerElements)();
    PassVariablesToParser();
    const Math::CFormulaParsingScope formulas;
    return (m_parser.*parse)(source);
}

void CSkinModelFactory::RegisterPreParseElements() {
    for (const SModelElement& element : GetModelElements())
        RegisterHandlers(*this, element.name, element.preParse, element.preParseEnd);
}

void CSkinModelFactory::RegisterModelElements() {
    for (const SModelElement& element : GetModelElements())
        RegisterHandlers(*this, element.name, element.parse, element.parseEnd);
}

void CSkinModelFactory::PassVariablesToParser() {
    m_variables.ForEach([this](const char* name, const char* value) { m_parser.SetVariable(name, value); });
}

void CSkinModelFactory::Clear() {
    m_preParsed = false;
    m_persistentNames.Clear();
    m_scriptEngine = nullptr;
    m_scriptUseCounts.clear();
    m_openCollection = nullptr;
    m_preParsedItemAttributes.Clear();
    m_preLinkCommands.clear();
    m_collections.clear();
    m_countCommands.clear();
    m_linkCommands.clear();
}

IAppScriptEngine* CSkinModelFactory::GetScriptEngine() {
    if (!m_scriptEngine && m_scriptEngineFactory && !m_parent) {
        m_scriptEngine = m_scriptEngineFactory->CreateScriptEngine();
        if (m_scriptEngine) {
            m_scriptEngine->SetFileFolders(m_parser.GetRootDirectory(), Audio::Plugin::GetPluginDataPath());
            m_model.AddDisconnectable(m_scriptEngine, true);
        }
    }
    return m_scriptEngine;
}

CCharString CSkinModelFactory::MakeScriptSectionName(const char* path) {
    return CCharString(path) + "#" + Core::IntToString(++m_scriptUseCounts[path]);
}

bool CSkinModelFactory::LoadFile(const char* path, std::string& content, Core::IMessageLog* log) {
    Platform::SFileContent file = Platform::ReadFileContent(path);
    if (file.failure == Platform::EFileReadFailure::kCannotOpen)
        return CReporter(log).Error(CCharString("Failed to open file '") + path + "'");
    if (file.failure == Platform::EFileReadFailure::kTooLarge)
        return CReporter(log).Error(CCharString("Failed to load file '") + path + "': it " +
                                    Platform::DescribeFileReadFailure(file.failure));
    if (!file)
        return CReporter(log).Error(CCharString("Failed to load file '") + path + "'");
    content = std::move(file.bytes);
    return true;
}

bool CSkinModelFactory::AttachCollectionItemFactory(std::unique_ptr<ISkinCollectionItemFactory> itemFactory) {
    if (CSkinCollectionBase* collection = std::exchange(m_openCollection, nullptr))
        collection->SetItemFactory(std::move(itemFactory));
    return true;
}

bool CSkinModelFactory::CollectReferencedId(const Attributes& attributes, const char* attributeName) {
    GetReferencedNames().Expose(attributes.GetValue(attributeName));
    return true;
}

bool CSkinModelFactory::CollectReferencedIdList(const Attributes& attributes, const char* attributeName) {
    ExposeIdList(attributes.GetValue(attributeName));
    return true;
}

bool CSkinModelFactory::CollectKeptId(const Attributes& attributes) {
    if (IsTrue(attributes, "persistent") || IsTrue(attributes, "exposed"))
        CollectReferencedId(attributes, "id");
    return true;
}

void CSkinModelFactory::ExposeIdList(const char* list, ISkinModelExposure* names) {
    ISkinModelExposure& target = names ? *names : GetReferencedNames();
    for (const CCharString& id : SplitIdList(list))
        target.Expose(id);
}

bool LoadModelFromFile(const char* path, ISkinModel& model, Core::IMessageLog* log) {
    CSkinParser parser(log);
    return CSkinModelFactory(log, parser, model).ParseModel(path);
}

} // namespace Quarx::AppEngine
