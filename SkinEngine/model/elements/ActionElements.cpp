// ACTION, FUNCTION_INVOKE_ACTION, and ACTION_TRIGGER, which runs an action on an event.

#include "SkinEngine/model/ActionTrigger.h"
#include "SkinEngine/model/AppModel.h"
#include "SkinEngine/model/elements/FormulaInputs.h"
#include "SkinEngine/model/elements/ModelElement.h"
#include "foundation/system/Files.h"
#include "script/AppScriptEngine.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quarx::AppEngine {

using namespace DataModel::Objects;
using Containers::IsAttributeEqual;
using Core::CCharString;

namespace {

using Attributes = CSkinModelFactory::Attributes;

// A type equal to this goes to the script engine; other types are looked up among the custom
// action factories.
constexpr const char* kScriptType = "Script";
constexpr const char* kOpenUrl = "OpenUrl";

/// Null, with an error, when there is none.
IAppScriptEngine* RequireScriptEngine(CSkinModelFactory& factory) {
    IAppScriptEngine* engine = factory.GetScriptEngine();
    if (!engine)
        factory.Report().Error("no script engine available, cannot use script actions.");
    return engine;
}

// The names go into the set that DeclareObjectsToScripts and RecordPersistentAndExposed consult
// during the build, so this has to happen while the elements are still being parsed.
void ExposeRequiredObjects(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.ExposeIdList(attributes.GetValue("requires"), &factory.GetExposedNames());
}

/// The model takes the action over, also when it refuses the identifier.
bool AddAction(CSkinModelFactory& factory, const Attributes& attributes, const char* id, CAction* action) {
    // Everything read from the attributes is put on the action before the model gets it, because a
    // refusal may leave nothing to write to afterwards.
    factory.ReadEnabledAttribute(*action, attributes);
    factory.ReadNameAndComment(action->GetInfo(), attributes);
    factory.ReadPersistentExposed(id, attributes);
    return factory.GetModel().AddDisconnectableConstAction(id, action, &factory.GetReferencedNames(), true);
}

/// A taken identifier is logged but does not fail the element: existing model files rely on that.
bool ParseScriptAction(CSkinModelFactory& factory, const Attributes& attributes) {
    IAppScriptEngine* engine = RequireScriptEngine(factory);
    if (!engine)
        return false;
    const char* id = GetElementId(attributes);
    if (!id)
        return factory.Report().Error("cannot create script action, id field is empty");
    // This comes before the test for references, so the required objects are exposed even when the
    // action itself is not created.
    ExposeRequiredObjects(factory, attributes);
    if (factory.IsReferenced(id))
        AddAction(factory, attributes, id, new CAction(engine->CreateCommand(GetTextOr(attributes, "script", ""), id)));
    return true;
}

/// Null when the type is unknown, which is logged, or when its factory refuses the element.
std::unique_ptr<ICustomAction> CreateCustomAction(const CSkinModelFactory& factory, const Attributes& attributes) {
    const char* type = attributes.GetValue("type");
    if (const ICustomActionFactory* actions = factory.FindCustomActionFactory(type))
        return std::unique_ptr<ICustomAction>(actions->Create(attributes));
    factory.Report().Error(CCharString(type) + ": unkown action type");
    return nullptr;
}

// The log is the action's context for this one call, and the previous context is put back whether
// or not the action resolves. A null log leaves the action without one to write to meanwhile.
bool Resolve(ICustomAction& action, IAppModelConnect&& model, Core::IMessageLog* log) {
    Core::IMessageLog* const previous = action.SetContext(log);
    const bool resolved = action.Resolve(model);
    action.SetContext(previous);
    return resolved;
}

/// An action cannot let go of just one object, so it lets go of all when one of them is removed.
class CCustomActionConnect final : public Core::TIReturnCommand<bool> {
public:
    // Both arguments are kept by reference: the wrapper in the model takes the action over, so
    // this command must run while the model still holds it.
    CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action) : m_factory(factory), m_action(action) {}

    bool Execute() override {
        // The lambda captures the action and not this command. RunAndDiscard destroys the command
        // at the end of the linking step, but the release may be called long after that, when an
        // object goes away.
        const auto release = [&action = m_action] { action.Release(); };
        return Resolve(m_action, CLinkAppModel(m_factory, release), m_factory.GetMessageLog());
    }

private:
    CSkinModelFactory& m_factory;
    ICustomAction& m_action;
};

// The action is created before the tests on its identifier, so an unknown type fails the element
// even if nothing refers to it. An action that nothing refers to is dropped on return and counts
// as success.
bool ParseCustomAction(CSkinModelFactory& factory, const Attributes& attributes) {
    auto action = CreateCustomAction(factory, attributes);
    if (!action)
        return false;
    const char* id = GetElementId(attributes);
    if (!id) {
        return factory.Report().Error(CCharString("Cannot create action of type ") + attributes.GetValue("type") +
                                      ": id field is empty.");
    }
    if (!factory.IsReferenced(id))
        return true;

    // The command needs the address of the action, so it is made before release() empties the
    // pointer. It is queued only once the model has accepted the action; after a refusal it is
    // destroyed without running, as its reference may no longer be valid.
    auto connect = std::make_unique<CCustomActionConnect>(factory, *action);
    if (!AddAction(factory, attributes, id, new CCustomActionWrapper(action.release())))
        return false;
    factory.QueueLinkCommand(std::move(connect));
    return true;
}

// Script text is not searched for identifiers, so a script action has to name what it uses in
// "requires". A custom action is asked instead: a temporary one is created and resolved against a
// CPreProAppModel, then released and destroyed.
bool PreParseAction(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.CollectKeptId(attributes);
    if (IsAttributeEqual(attributes, "type", kScriptType))
        return factory.CollectReferencedIdList(attributes, "requires");

    const auto action = CreateCustomAction(factory, attributes);
    if (!action)
        return false;
    // The result is ignored and no log is given, so an action that does not resolve here does not
    // fail the element. CCustomActionConnect resolves the real action while linking, and there the
    // result counts and the factory's log is used.
    Resolve(*action, CPreProAppModel(factory), nullptr);
    action->Release();
    return true;
}

bool ParseAction(CSkinModelFactory& factory, const Attributes& attributes) {
    const bool isScript = IsAttributeEqual(attributes, "type", kScriptType);
    return isScript ? ParseScriptAction(factory, attributes) : ParseCustomAction(factory, attributes);
}

// The pointer is null until a string is connected and again after Disconnect, and Execute does
// nothing then. The text is read at each run, so a change of the string takes effect the next time
// the action runs.
class COpenUrlFunctionWrapperCommand final : public virtual Core::ICommand, public virtual Core::IDisconnect {
public:
    void Connect(DataModel::IConstCaptureString* url) { m_url = url; }
    void Disconnect() override { m_url = nullptr; }

    void Execute() override {
        if (m_url)
            System::OpenWithApplication(m_url->GetValue());
    }

private:
    DataModel::IConstCaptureString* m_url = nullptr;
};

/// An argument is a text in single quotes, or else the identifier of a string.
bool IsLiteral(std::string_view argument) {
    // The length test keeps a lone quote, which both starts and ends with a quote, from passing as
    // a literal. Two quotes with nothing between them do pass and stand for an empty text.
    return argument.size() > 1 && argument.starts_with('\'') && argument.ends_with('\'');
}

bool PreParseFunctionAction(CSkinModelFactory& factory, const Attributes& attributes) {
    // A literal address names no object, so it must not be collected as a reference. Other
    // function names pass here without an error, which is left to CreateFunctionAction.
    if (IsAttributeEqual(attributes, "function", kOpenUrl) && !IsLiteral(GetTextOr(attributes, "arg_url", "")))
        factory.CollectReferencedId(attributes, "arg_url");
    return true;
}

bool CreateFunctionAction(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    const CCharString function = attributes.GetValue("function");
    if (function.IsEmpty())
        return factory.Report().Error("Cannot create action, 'function' field is empty.");
    if (function != kOpenUrl)
        return factory.Report().Error(function + ": unkown function");
    const char* url = attributes.GetValue("arg_url");
    if (!url)
        return factory.Report().Error("Cannot create action, 'arg_url' field is empty.");

    ISkinModel& model = factory.GetModel();
    // The action owns its command; the model only disconnects it, before it deletes the action.
    auto* command = new COpenUrlFunctionWrapperCommand;
    model.AddDisconnectable(command, false);
    // For 'abc' the size is 5, and substr(1, 3) leaves abc. The command keeps only a pointer, so
    // the model owns the constant made from that text. An identifier is connected through the
    // queue, as its string may come later in the model.
    if (const std::string text = url; IsLiteral(text))
        command->Connect(&model.Own(std::make_unique<CConstCaptureString>(text.substr(1, text.size() - 2).c_str())));
    else
        factory.QueueConnect(url, *command, &COpenUrlFunctionWrapperCommand::Connect);
    model.AddConstAction(id, new CAction(command, true), &factory.GetReferencedNames(), true);
    return true;
}

// The result is null when the text is not a valid formula, which CreateCondition tests for.
std::unique_ptr<CFormulaParam::Formula> CompileCondition(const char* text) {
    return std::unique_ptr<CFormulaParam::Formula>(Math::CreateParametrizedConstantFromFormula(text));
}

// The formula is compiled here just to learn which identifiers it uses and is then thrown away;
// CreateCondition compiles it again. Both event attributes are collected although ParseTrigger
// uses one of them.
bool PreParseTrigger(CSkinModelFactory& factory, const Attributes& attributes) {
    factory.CollectReferencedId(attributes, "action_id");
    for (const char* list : {"event_id", "event_ids", "requires"})
        factory.CollectReferencedIdList(attributes, list);
    const char* condition = attributes.GetValue("condition_formula");
    return !condition || CollectFormulaIdentifiers(factory, "ACTION_TRIGGER", CompileCondition(condition).get());
}

/// Null without a "script", or without an engine. A script that is present counts even when it is empty.
CAction* CreateTriggerScript(CSkinModelFactory& factory, const Attributes& attributes) {
    const char* script = attributes.GetValue("script");
    // The engine is asked for only when there is a script, so a trigger that just names an action
    // logs no error about a lacking engine.
    IAppScriptEngine* engine = script ? RequireScriptEngine(factory) : nullptr;
    if (!engine)
        return nullptr;
    ExposeRequiredObjects(factory, attributes);
    auto* action = new CAction(engine->CreateCommand(script, nullptr));
    factory.GetModel().AddDisconnectable(action, true);
    return action;
}

/// Null, with an error, for an invalid formula.
std::shared_ptr<CFormulaParam> CreateCondition(CSkinModelFactory& factory, const char* text) {
    auto formula = CompileCondition(text);
    if (!formula) {
        factory.Report().Error("Cannot create action trigger, invalid condition formula.");
        return nullptr;
    }
    // One condition serves all triggers of the element, hence the shared pointer. Its inputs are
    // queued once here, not once for each trigger.
    auto condition = std::make_shared<CFormulaParam>(std::move(formula));
    QueueFormulaInputs(factory, *condition);
    return condition;
}

/// Each identifier once, in the order of its first place, with how often the list names it: a trigger for each time
/// would put as many listeners on one event, and each listener costs its removal a look at all of them.
std::vector<std::pair<CCharString, int>> CountRepeats(const std::vector<CCharString>& ids) {
    // For the list a, b, a the result is (a, 2), (b, 1). The map holds the index of each
    // identifier in this vector, which keeps the order.
    std::vector<std::pair<CCharString, int>> counted;
    std::unordered_map<std::string, std::size_t> places;
    for (const CCharString& id : ids) {
        // For a new identifier the current size is the index that emplace_back is about to fill.
        // For a known one try_emplace leaves the stored index alone, so the second a still finds 0
        // and raises that count to 2.
        const auto [place, added] = places.try_emplace(id.c_str(), counted.size());
        if (added)
            counted.emplace_back(id, 0);
        ++counted[place->second].second;
    }
    return counted;
}

bool ParseTrigger(CSkinModelFactory& factory, const Attributes& attributes) {
    const char* actionId = GetTextOr(attributes, "action_id", "");
    if (!*actionId && !*GetTextOr(attributes, "script", ""))
        return factory.Report().Error("Cannot create action trigger: empty 'action_id' and 'script' attributes.");
    const char* eventIds = GetTextOr(attributes, "event_ids", "");
    // A non-empty "event_ids" wins over "event_id", which is split as a list too. The return on an
    // empty list comes before anything is created, so a condition made below has at least one
    // trigger to hold it.
    const auto events = SplitIdList(*eventIds ? eventIds : attributes.GetValue("event_id"));
    if (events.empty())
        return factory.Report().Error("Cannot create action trigger: 'event_id' field is empty.");

    // The script action is created once and shared by the triggers. When there is one, "action_id"
    // is not connected, even if the script is empty.
    CAction* const script = CreateTriggerScript(factory, attributes);
    const char* conditionText = attributes.GetValue("condition_formula");
    const auto condition = conditionText ? CreateCondition(factory, conditionText) : nullptr;

    for (const auto& [eventId, repeats] : CountRepeats(events)) {
        auto* trigger = new CActionTrigger(factory.GetModel().GetThreadInvoker(), factory.GetSkinUICapture());
        factory.GetModel().AddPausable(trigger, true);
        trigger->SetAsync(IsTrue(attributes, "async"));
        trigger->SetRepeats(repeats);
        trigger->SetCondition(condition);
        if (script)
            trigger->SetAction(script);
        else
            factory.QueueConnect(actionId, *trigger, &CActionTrigger::SetAction);
        factory.QueueConnect(eventId, *trigger, &CActionTrigger::ConnectEvent);
    }
    // A condition that was given but did not compile fails the element. The triggers made above
    // stay in the model all the same.
    return !conditionText || condition;
}

// This is a named array because a string literal cannot be a template argument.
constexpr char kAction[] = "action";

// In each row the first function collects the identifiers that an element refers to and the second
// builds it. IsReferenced in the second relies on the first having run for the elements that may
// refer to it.
constexpr SModelElement kElements[] = {
    {"ACTION", PreParseAction, ParseAction},
    {"FUNCTION_INVOKE_ACTION", PreParseFunctionAction, CreateIfReferenced<kAction, CreateFunctionAction>},
    {"ACTION_TRIGGER", PreParseTrigger, ParseTrigger},
};

} // namespace

ModelElements GetActionElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
