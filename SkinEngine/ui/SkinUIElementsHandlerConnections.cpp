/*
 * Looks up object ids in a skin element's attributes and queues connections from the objects
 * behind them to the controls. The Connect methods pass QueueConnection an id, a callback that
 * attaches the object, and a null object from the model as placeholder. The callbacks hold their
 * target or config by reference, so it must still exist when a queued connection is made.
 */
#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include "datamodel/controls/ParamViewerConfig.h"

namespace Quarx::AppEngine {

using namespace DataModel;

namespace {

// With prefix "x_" and name "curve_id" this reads "x_curve_id", so one element can carry several
// objects of one kind.
const char* GetPrefixed(const SkinAttributes& attributes, const char* prefix, const char* name) {
    return attributes.GetValue(ConcatenateTexts(prefix, name));
}

// Source is deduced from target alone, because type_identity_t shuts the placeholder out of
// deduction. That lets ConnectConstParam pass the same null param as ConnectParam, although its
// target takes the const interface.
template <class Source>
void Connect(CSkinUIElementsHandler& handler, Core::TIConnect<Source>& target, const char* id,
             std::type_identity_t<Source>& placeholder) {
    handler.QueueConnection<Source>(
        id, [&target](Source* source) { target.Connect(source); }, &placeholder);
}

} // namespace

void CSkinUIElementsHandler::RunOnDisconnect(std::function<void()> function) {
    m_skinUI.AddDisconnectCommand(std::make_unique<Core::CLambdaCommand>(std::move(function)));
}

void CSkinUIElementsHandler::ConnectParam(Core::TIConnect<ICaptureParam>& target, const Attributes& attributes,
                                          const char* prefix) {
    Connect(*this, target, GetPrefixed(attributes, prefix, "param_id"), GetModel().GetNullParam());
}

void CSkinUIElementsHandler::ConnectConstParam(Core::TIConnect<IConstCaptureParam>& target,
                                               const Attributes& attributes) {
    Connect(*this, target, attributes.GetValue("param_id"), GetModel().GetNullParam());
}

void CSkinUIElementsHandler::ConnectString(Core::TIConnect<ICaptureString>& target, const Attributes& attributes,
                                           const char* prefix) {
    Connect(*this, target, GetPrefixed(attributes, prefix, "string_id"), GetModel().GetNullString());
}

void CSkinUIElementsHandler::ConnectConstString(Core::TIConnect<IConstCaptureString>& target,
                                                const Attributes& attributes, const char* prefix) {
    Connect(*this, target, GetPrefixed(attributes, prefix, "string_id"), GetModel().GetNullString());
}

void CSkinUIElementsHandler::ConnectCurve(Core::TIConnect<IConstCaptureCurve>& target, const Attributes& attributes,
                                          const char* prefix) {
    Connect(*this, target, GetPrefixed(attributes, prefix, "curve_id"), GetModel().GetNullCurve());
}

void CSkinUIElementsHandler::ConnectSurface(Core::TIConnect<IConstCaptureSurface>& target,
                                            const Attributes& attributes) {
    Connect(*this, target, attributes.GetValue("surface_id"), GetModel().GetNullSurface());
}

void CSkinUIElementsHandler::ConnectAction(Core::TIConnect<Objects::IConstAction>& target,
                                           const Attributes& attributes) {
    // "action" wins whenever it is present; "action_id" is read only when the first lookup returns
    // null.
    const char* id = attributes.GetValue("action");
    Connect(*this, target, id ? id : attributes.GetValue("action_id"), GetModel().GetNullAction());
}

// Works without a TIConnect, since the config takes a reference. The callback dereferences info
// unchecked, so it has to be given an object; the null param's info serves as placeholder.
void CSkinUIElementsHandler::ConnectParamInfo(Controls::CParamViewerConfig& config, const Attributes& attributes,
                                              const char* prefix) {
    QueueConnection<const Objects::IConstParamInfo>(
        GetPrefixed(attributes, prefix, "param_info_id"),
        [&config](const Objects::IConstParamInfo* info) { config.SetParamInfo(*info); },
        &GetModel().GetNullParam().GetInfo());
}

} // namespace Quarx::AppEngine
