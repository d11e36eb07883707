// The skin's own values: PARAM, CURVE, SURFACE, STRING and PROPERTY.

#include "SkinEngine/model/elements/ModelElement.h"
#include "datamodel/objects/CaptureCustomProperty.h"
#include "script/AppScriptEngine.h"

namespace Quarx::AppEngine {

using namespace DataModel::Objects;

namespace {

using Attributes = CSkinModelFactory::Attributes;

/// Runs a command, which it borrows, on every notification of an event.
class CEventConnector final : public virtual Core::IDisconnect {
public:
    // The lambda holds a reference to the command, so the command must live at least until
    // Disconnect or the end of this object.
    CEventConnector(Core::IEventProvider& event, Core::ICommand& command)
        : m_connection(event, [&command] { command.Execute(); }) {}

    void Disconnect() override { m_connection.Disconnect(); }

private:
    Core::CConnection m_connection;
};

// Each step passes null on: no script means no engine is asked for, no engine means no command,
// and no command means nothing is connected. A parameter without a script therefore costs nothing
// extra.
void AttachScript(CSkinModelFactory& factory, const char* id, const CCaptureParam& param, const char* script) {
    IAppScriptEngine* engine = script ? factory.GetScriptEngine() : nullptr;
    if (Core::ICommand* command = engine ? engine->CreateCommand(script, id) : nullptr)
        factory.GetModel().AddDisconnectable(new CEventConnector(param.GetValueChangedEvent(), *command), true);
}

bool CreateParam(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto* param = new CCaptureParam;
    const bool described = factory.ReadParamAttributes(param->GetInfo(), attributes);
    // The default is known only once the attributes have been read. Setting it here, before
    // AttachScript connects to the change event, keeps the initial value from running the script.
    param->SetValue(param->GetInfo().GetDefault());
    if (!factory.GetModel().AddCaptureParam(id, param, &factory.GetReferencedNames(), true))
        return false;
    factory.ReadPersistentExposed(id, attributes);
    // The script is attached only when all attributes were read well. Otherwise the element fails,
    // but the parameter is already in the model under its id.
    if (described)
        AttachScript(factory, id, *param, attributes.GetValue("on_value_changed_script"));
    return described;
}

/// A curve or a surface, flat at the default of its last axis.
template <class Object, auto Add>
bool CreateFunction(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto* function = new Object;
    // The axes must come first, because the default function set on the next line is taken from
    // the info that they fill.
    bool created = factory.ReadAxes(function->GetInfo(), attributes);
    function->SetValue(function->GetInfo().GetDefaultFunction());
    // With &= the object is added even when the axes were faulty, where && would skip the call.
    // The earlier failure is still kept in the answer.
    created &= (factory.GetModel().*Add)(id, function, &factory.GetReferencedNames(), true);
    factory.ReadPersistentExposed(id, attributes);
    return created;
}

// A taken identifier is logged but fails neither a STRING nor a PROPERTY: existing model files rely on that.

bool CreateString(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    // A missing default attribute is treated as an empty text. The same text becomes both the
    // current value and the default recorded in the info, so a new string starts out at its
    // default.
    const char* text = DataModel::TextOrEmpty(attributes.GetValue("default"));
    auto* string = new CCaptureString(text);
    string->GetInfo().SetDefaultValue(text);
    factory.ReadNameAndComment(string->GetInfo(), attributes);
    factory.GetModel().AddString(id, string, &factory.GetReferencedNames(), true);
    factory.ReadPersistentExposed(id, attributes);
    return true;
}

// Only the name and comment are read here; unlike STRING, a PROPERTY takes no default from its
// attributes.
bool CreateProperty(CSkinModelFactory& factory, const Attributes& attributes, const char* id) {
    auto* property = new CCaptureCustomProperty;
    factory.ReadNameAndComment(property->GetInfo(), attributes);
    factory.GetModel().AddCustomProperty(id, property, &factory.GetReferencedNames(), true);
    factory.ReadPersistentExposed(id, attributes);
    return true;
}

bool PreParseValue(CSkinModelFactory& factory, const Attributes& attributes) {
    return factory.CollectKeptId(attributes);
}

constexpr char kParameter[] = "parameter";
constexpr char kCurve[] = "curve";
constexpr char kSurface[] = "surface";
constexpr char kString[] = "string";
constexpr char kProperty[] = "property";

// The creators take the id as an argument and do not check it themselves; CreateIfReferenced
// supplies it and calls them only for referenced ids. CURVE and SURFACE share one creator and
// differ just in the object type and the model's add method.
constexpr SModelElement kElements[] = {
    {"PARAM", PreParseValue, CreateIfReferenced<kParameter, CreateParam>},
    {"CURVE", PreParseValue, CreateIfReferenced<kCurve, CreateFunction<CCaptureCurve, &ISkinModel::AddCurve>>},
    {"SURFACE", PreParseValue, CreateIfReferenced<kSurface, CreateFunction<CCaptureSurface, &ISkinModel::AddSurface>>},
    {"STRING", PreParseValue, CreateIfReferenced<kString, CreateString>},
    {"PROPERTY", PreParseValue, CreateIfReferenced<kProperty, CreateProperty>},
};

} // namespace

ModelElements GetValueElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
