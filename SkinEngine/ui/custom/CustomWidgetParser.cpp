/*
 * Turns one skin element into a custom widget in two passes. The first pass makes a temporary
 * widget, lets it connect and throws it away. The second makes the widget that stays, queues its
 * connection as a link command and hands it to the elements handler. Both passes connect through
 * the same template, which joins a pass's model with the wrapper that takes redraw requests.
 */
#include "SkinEngine/ui/custom/CustomWidgetParser.h"

#include "SkinEngine/model/AppModel.h"
#include "SkinEngine/ui/SkinUIElementsHandler.h"
#include "SkinEngine/ui/custom/CustomWidgetWrapper.h"

namespace Quarx::AppEngine {

namespace {

template <class AppModel>
class TGuiConnect final : public AppModel, public IAppGuiConnect {
public:
    template <class... Arguments>
    explicit TGuiConnect(CCustomWidgetWrapper& wrapper, Arguments&&... arguments)
        : AppModel(std::forward<Arguments>(arguments)...), m_wrapper(wrapper) {}

    // The widget may keep this reference: it names the wrapper, not the short-lived connection
    // object.
    IAppGuiNotifier& GetGuiNotifier() override { return m_wrapper; }

    // Lends the log for the length of `Connect` only, then puts the previous one back.
    bool ConnectWidget(Core::IMessageLog* log) {
        ICustomWidget& widget = m_wrapper.GetImplementation();
        Core::IMessageLog* previous = widget.SetContext(log);
        const bool connected = widget.Connect(*this);
        widget.SetContext(previous);
        return connected;
    }

private:
    CCustomWidgetWrapper& m_wrapper;
};

using CPreProGuiConnect = TGuiConnect<CPreProAppModel>;
using CLinkGuiConnect = TGuiConnect<CLinkAppModel>;

// A side stays automatic only if the widget names no default for it. With defaults of 120 by
// `kNotGiven`, `autoWidth` ends false and `autoHeight` keeps what `ReadWidgetSize` found.
SWidgetSize ReadCustomSize(const ICustomWidgetGraphics* graphics, const SkinAttributes& attributes) {
    const Core::C2DSize natural =
        graphics ? Core::C2DSize(graphics->GetDefaultWidth(), graphics->GetDefaultHeight()) : Core::C2DSize();
    SWidgetSize size = ReadWidgetSize(attributes, natural);
    size.autoWidth &= natural.width == kNotGiven;
    size.autoHeight &= natural.height == kNotGiven;
    return size;
}

} // namespace

std::unique_ptr<CCustomWidgetWrapper> CCustomWidgetParser::CreateWidget(const SkinAttributes& attributes) const {
    std::unique_ptr<ICustomWidget> implementation(m_factory ? m_factory->Create(attributes) : nullptr);
    return implementation ? std::make_unique<CCustomWidgetWrapper>(std::move(implementation)) : nullptr;
}

bool CCustomWidgetParser::PreParseElement(const SkinAttributes& attributes) {
    const auto wrapper = CreateWidget(attributes);
    if (!wrapper)
        return false;
    // The result is dropped and there is no log, so a failed lookup in this pass does not refuse
    // the element.
    CPreProGuiConnect(*wrapper, m_handler.GetModelFactory()).ConnectWidget(nullptr);
    wrapper->Disconnect();
    return true;
}

bool CCustomWidgetParser::BuildElement(const SkinAttributes& attributes) {
    auto newWrapper = CreateWidget(attributes);
    if (!newWrapper)
        return false;

    // The queued command and the model use this reference after `newWrapper` has been moved away,
    // so the wrapper must still exist when the command runs.
    CCustomWidgetWrapper& wrapper = *newWrapper;
    CSkinModelFactory& factory = m_handler.GetModelFactory();
    factory.QueueLinkCommand(std::make_unique<Core::TLambdaReturnCommand<bool>>([&wrapper, &factory] {
        return CLinkGuiConnect(wrapper, factory, [&wrapper] { wrapper.Disconnect(); })
            .ConnectWidget(factory.GetMessageLog());
    }));
    factory.GetModel().AddDisconnectable(&wrapper, false);

    ICustomWidget& widget = wrapper.GetImplementation();
    // Arguments have no fixed order of evaluation, so the other ones go through `widget` and not
    // through the pointer that is being moved.
    m_handler.BuildLightWidget(std::move(newWrapper), attributes,
                               widget.GetMouseHandler() ? EMouse::kSensitive : EMouse::kPassesThrough,
                               ReadCustomSize(widget.GetGraphics(), attributes));
    return true;
}

} // namespace Quarx::AppEngine
