/*
 * Connects the parser's elements to the code that builds them, and keeps the state that nested
 * elements inherit. A first pass only collects referenced identifiers and runs pre-parse
 * functions. In the second, each start handler works on its own copy of the surrounding state, and
 * the end handler drops that copy. Native widgets and closing functions are queued meanwhile;
 * BuildWidgets builds the model, sets the layout, and then runs both queues in that order.
 */
#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/actions/CustomActionBase.h"
#include "SkinEngine/ui/custom/CustomWidgetParser.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "gui/layout/TableLayoutCell.h"

namespace Quarx::AppEngine {

namespace {

// The state is opened before the start function and closed after the end function whatever either
// answers, so that a failed element cannot unbalance the stack. The handler is captured by
// reference and must outlive its registrations in the parser.
void RegisterElement(CSkinUIElementsHandler& handler, const char* name, ETextStyle textStyle,
                     std::function<bool(const SkinAttributes&)> start, SUIElement::End end) {
    handler.GetParser().RegisterStartElementHandler(name,
                                                    [&handler, textStyle, start](const SkinAttributes& attributes) {
                                                        handler.OpenElement();
                                                        // Applied before the start function, which thus
                                                        // already finds the element's own font and colour in
                                                        // the state.
                                                        if (textStyle == ETextStyle::kOwn)
                                                            handler.PushTextStyle(attributes);
                                                        return start(attributes);
                                                    });
    handler.GetParser().RegisterEndElementHandler(name, [&handler, end] {
        // An element without an end function ends successfully. The function runs before the state
        // is dropped, so it still sees what its start has set.
        const bool ended = !end || end(handler);
        handler.CloseElement();
        return ended;
    });
}

bool PreParseElement(CSkinUIElementsHandler& handler, const SUIElement& element, const SkinAttributes& attributes) {
    for (const Core::CCharString& name : SplitIdList(element.references))
        handler.GetModelFactory().CollectReferencedId(attributes, name);
    return !element.preParse || element.preParse(handler, attributes);
}

} // namespace

// Weight and underline start plain whatever the default font brings; a skin's font attributes
// change them from there.
CSkinUIElementsHandler::CHandlerState::CHandlerState() : font(Graphics::GetDefaultSharedFont()) {
    font.SetWeight(Graphics::kFontWeightNormal);
    font.SetUnderline(false);
}

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinUI,
                                               GUI::CResourcesManager& resources, ISkinUI* parentSkinUI)
    : m_skinUI(skinUI), m_parentSkinUI(parentSkinUI), m_resources(resources),
      m_modelFactory(log, parser, skinUI.GetSkinModel(), parentSkinUI ? &parentSkinUI->GetSkinModel() : nullptr) {
    m_modelFactory.SetSkinUICapture(&skinUI);
    RegisterBuiltInActions(m_modelFactory);
    RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler() = default;

CSkinUIElementsHandler::CHandlerState& CSkinUIElementsHandler::GetBaseState() {
    if (!m_baseState)
        m_baseState.emplace();
    return *m_baseState;
}

void CSkinUIElementsHandler::RegisterPreParseHandlers() {
    m_modelFactory.RegisterPreParseElements();
    for (const SUIElement& element : GetUIElements()) {
        if (element.references || element.preParse) {
            // The element is bound by reference, so GetUIElements has to hand out entries that
            // outlive the parse. No state is opened in this pass, and therefore no end handler is
            // needed.
            GetParser().RegisterStartElementHandler(
                element.name, std::bind_front(PreParseElement, std::ref(*this), std::cref(element)));
        }
    }
    for (const auto& custom : m_customWidgetParsers) {
        GetParser().RegisterStartElementHandler(custom->GetElementName(),
                                                std::bind_front(&CCustomWidgetParser::PreParseElement, custom.get()));
    }
}

void CSkinUIElementsHandler::RegisterElementHandlers() {
    m_modelFactory.RegisterModelElements();
    for (const SUIElement& element : GetUIElements()) {
        RegisterElement(*this, element.name, element.textStyle, std::bind_front(element.start, std::ref(*this)),
                        element.end);
    }
    for (const auto& custom : m_customWidgetParsers) {
        RegisterElement(*this, custom->GetElementName(), ETextStyle::kOwn,
                        std::bind_front(&CCustomWidgetParser::BuildElement, custom.get()), nullptr);
    }
}

// Only stores the parser. The constructor's registration ran while this list was empty, so the
// element is not heeded until one of the two register methods is called afterwards.
bool CSkinUIElementsHandler::AddCustomWidgetFactory(const char* elementName, ICustomWidgetFactory* factory,
                                                    bool owned) {
    m_customWidgetParsers.push_back(std::make_unique<CCustomWidgetParser>(*this, elementName, factory, owned));
    return true;
}

bool CSkinUIElementsHandler::StartItemModel(const Attributes& attributes) {
    const bool started = m_modelFactory.StartModelElement(attributes);
    if (m_parentSkinUI)
        m_skinUI.SetRefreshPriority(m_parentSkinUI->GetRefreshPriority());
    return started;
}

bool CSkinUIElementsHandler::BuildWidgets(bool discard) {
    const bool built = m_modelFactory.BuildModel(discard);
    // Discarding drops the handler's own commands, so OpenWidgets finds nothing to do. The
    // functions queued for after the build run in either case, and also when the model failed to
    // build.
    if (discard)
        m_openCommands.clear();
    else if (GetBaseState().layoutCell)
        GetBaseState().layoutCell->EnableLayout(m_layoutOnBuild);
    Report().Info("Building widgets...");
    OpenWidgets();
    // The queue is swapped for an empty one first, so a function that queues another does not
    // disturb this loop; the new one waits for the next build.
    for (const auto& function : std::exchange(m_afterBuild, {}))
        function();
    return built;
}

/// One at a time, since opening a widget may change the model and with it the list.
void CSkinUIElementsHandler::OpenWidgets() {
    while (!m_openCommands.empty()) {
        // The command leaves the list before it runs, so that adding or removing commands from
        // inside it cannot touch the one at work. Commands added meanwhile are run by this same
        // loop.
        const std::unique_ptr<Core::ICommand> command = std::move(m_openCommands.front().command);
        m_openCommands.pop_front();
        command->Execute();
    }
}

void CSkinUIElementsHandler::ResetParseState() {
    m_openElements.clear();
    // Back to the sibling that the base state began with, which for an item is the last widget
    // before it.
    m_previousSibling = GetBaseState().previousSibling;
    m_openCommands.clear();
    m_afterBuild.clear();
    m_menuState = {};
    m_modelFactory.Clear();
}

void CSkinUIElementsHandler::AddOpenWidget(const GUI::IChildCreate* key, std::unique_ptr<Core::ICommand> command) {
    m_openCommands.push_back({key, std::move(command)});
}

void CSkinUIElementsHandler::RemoveOpenWidget(const GUI::IChildCreate* key) {
    const auto found = std::ranges::find(m_openCommands, key, &SOpenCommand::key);
    if (found != m_openCommands.end())
        m_openCommands.erase(found);
}

void CSkinUIElementsHandler::OpenElement() {
    // A deque keeps references to its entries valid when one is added at the end, so a state got
    // from GetState survives the opening of nested elements.
    m_openElements.push_back({GetState()});
}

void CSkinUIElementsHandler::CloseElement() {
    if (m_openElements.empty())
        return;
    // Must come before the entry is dropped, since GetState still answers with the closing
    // element's state. Closing button A makes A the previous sibling, and closing the panel around
    // it makes that the panel. An element that placed no widget leaves the sibling as it was.
    if (m_openElements.back().hasWidget)
        m_previousSibling = GetState().parent;
    m_openElements.pop_back();
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::SaveState() {
    CHandlerState state = GetState();
    // The places are asked of the cell and the table themselves, because the copies in the state
    // do not follow while elements are added.
    state.insertionPoint = state.layoutCell ? state.layoutCell->GetInsertAfter() : nullptr;
    state.currentRow = state.table ? state.table->GetInsertAfterRow() : nullptr;
    state.previousSibling = m_previousSibling;
    return state;
}

// Meant to be called with no element open: GetState prefers the innermost open element, and the
// new base state would go unnoticed until that closes.
void CSkinUIElementsHandler::RestoreState(const CHandlerState& state) {
    m_baseState = state;
    m_previousSibling = state.previousSibling;
    // The row first: choosing one moves its own insertion point to its end.
    if (state.table)
        state.table->SetInsertAfterRow(state.currentRow);
    if (state.layoutCell)
        state.layoutCell->SetInsertAfter(state.insertionPoint);
}

void CSkinUIElementsHandler::PushTextStyle(const Attributes& attributes) {
    CHandlerState& state = GetState();
    if (!ReadFontAttributes(state.font, attributes))
        Report().Warning(GetTooManyFontFamiliesText());
    // The present colour is the fallback, so an element without the attribute keeps the inherited
    // one.
    state.textColor = Containers::GetColorAttribute(attributes, "text_color", state.textColor);
}

void CSkinUIElementsHandler::PushParentWidget(const SWidgetPair& parent) {
    GetState().parent = parent;
    // Tells CloseElement that this element has a widget to leave as previous sibling. With no
    // element open, the parent goes into the base state and there is nothing to mark.
    if (!m_openElements.empty())
        m_openElements.back().hasWidget = true;
}

} // namespace Quarx::AppEngine
