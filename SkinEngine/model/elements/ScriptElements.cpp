// SCRIPT, which adds a file to the skin's scripts.

#include "SkinEngine/model/elements/ModelElement.h"
#include "SkinEngine/parser/SkinParser.h"
#include "foundation/system/FilePath.h"
#include "script/AppScriptEngine.h"

namespace Quarx::AppEngine {

namespace {

using Attributes = CSkinModelFactory::Attributes;

// Loads the file as text and passes it through the parser's ExpandText before the engine sees it.
// The && means a file that fails to load adds no script. The section name is made from the path,
// because the engine gets only text here.
bool AddPreprocessed(CSkinModelFactory& factory, IScriptLoader& loader, const char* path) {
    std::string text;
    return CSkinModelFactory::LoadFile(path, text, factory.GetMessageLog()) &&
           loader.AddScriptText(factory.MakeScriptSectionName(path), factory.GetParser().ExpandText(text.c_str()),
                                factory.GetMessageLog());
}

bool ParseScript(CSkinModelFactory& factory, const Attributes& attributes) {
    if (factory.GetParentModel()) {
        factory.Report().Warning("cannot use SCRIPT tag inside of a collection.");
        return false;
    }
    const char* source = attributes.GetValue("src");
    if (!source)
        return factory.Report().Error("SCRIPT: missing mandatory src attribute.");
    IAppScriptEngine* engine = factory.GetScriptEngine();
    // Without an engine the element is skipped with a warning but still succeeds, so lacking
    // script support does not by itself fail the element.
    if (!engine) {
        factory.Report().Warning("SCRIPT: current engine does not supports scripts.");
        return true;
    }

    // The names listed in requires are exposed before the script is handed to the engine on either
    // path below.
    factory.ExposeIdList(attributes.GetValue("requires"), &factory.GetExposedNames());
    System::CFilePath path = factory.GetParser().GetRootDirectory();
    path.Append(source);
    if (IsTrue(attributes, "preprocess"))
        return AddPreprocessed(factory, *engine, path);
    return engine->AddScriptFile(path, factory.GetMessageLog());
}

// The ids in requires count as referenced from here on. Elements such as PARAM_ANIMATOR are not
// created when nothing references them, so a script's needs must be known before parsing.
bool PreParseScript(CSkinModelFactory& factory, const Attributes& attributes) {
    return factory.CollectReferencedIdList(attributes, "requires");
}

constexpr SModelElement kElements[] = {
    {"SCRIPT", PreParseScript, ParseScript},
};

} // namespace

ModelElements GetScriptElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
