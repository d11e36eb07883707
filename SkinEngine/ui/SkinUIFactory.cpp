/*
 * Runs the parser over a skin file in two passes, each with its own set of element handlers, and
 * turns the attributes of the root element into the window's settings, its background and the root
 * layout cell. `Parse` starts with the first pass unless `PreParse` has just succeeded, and both
 * go through `RunPass`. In the building pass, the start of the root element opens a scope and
 * leaves the window as the parent widget for the elements inside; its end closes the scope and
 * then builds. `m_handler` carries the state between these steps, so their order matters.
 */
#include "SkinEngine/ui/SkinUIFactory.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/EditorSize.h"
#include "SkinEngine/ui/SkinWindow.h"
#include "graphics/drawers/ColorDrawer.h"
#include "graphics/drawers/ImageGraphics.h"
#include "gui/layout/LayoutInterfaces.h"
#include "gui/light/GraphicsLightWidget.h"

namespace Quarx::AppEngine {

using DataModel::Objects::IConstAction;

namespace {

constexpr const char* kRootElement = "SKIN";
constexpr const char* kRightClickAttribute = "right_click_action";
constexpr const char* kWindowOpacity = "window.opacity";

struct SBackground {
    std::unique_ptr<Graphics::I2DGraphics> graphics;
    Core::C2DSize size;
    // True for a plain colour and a tiled image, which can fill a cell of any size. When false,
    // `ReadContentSize` switches the automatic width and height off.
    bool mayFollowContent;
};

SBackground ReadBackground(CSkinUIElementsHandler& handler, const SkinAttributes& attributes,
                           const Core::C2DSize& windowSize) {
    const SSkinImage image = handler.LoadImageWithMasks(attributes, {"background_image"});
    if (!image) {
        const Graphics::CRGBColor color = Containers::GetColorAttribute(attributes, "background_color", {});
        return {std::make_unique<Graphics::CColorDrawer>(color), windowSize, true};
    }
    auto graphics = std::make_unique<Graphics::CImageGraphics>();
    image.AddTo(*graphics);
    graphics->SetDrawMode(ReadImageDrawMode(attributes));
    const Core::C2DSize size = IsTrue(attributes, "repeat") ? windowSize : graphics->GetImageSize();
    // Read here with the size, because the move in the next line leaves `graphics` null.
    const bool tiled = graphics->GetDrawMode() == Graphics::kImageTiled;
    return {std::move(graphics), size, tiled};
}

SWidgetSize ReadContentSize(const SkinAttributes& attributes, const SBackground& background,
                            const Core::C2DSize& windowSize) {
    SWidgetSize size = ReadWidgetSize(attributes, windowSize);
    // The background gives the size only when the skin fixes neither side. With a 400 by 300
    // image, neither side fixed and no "repeat", the size is 400 by 300; if one side is fixed,
    // what `ReadWidgetSize` gave stays.
    if (size.autoWidth && size.autoHeight)
        size.size = background.size;
    size.autoWidth &= background.mayFollowContent;
    size.autoHeight &= background.mayFollowContent;
    return size;
}

} // namespace

CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window,
                               GUI::CResourcesManager& resources)
    : m_parser(parser), m_window(window), m_handler(log, parser, window.GetSkinUI(), resources) {
    RegisterHandlers();
}

// The path is not remembered, so the `Parse` that follows must be given the same one.
bool CSkinUIFactory::PreParse(const char* path) {
    m_preParsed = RunPass(path, "Pre-Parsing the model...", &CSkinUIFactory::RegisterPreParseHandlers);
    return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* path) {
    // A failed first pass ends the matter: the building pass is then not run.
    const bool parsed =
        (m_preParsed || PreParse(path)) && RunPass(path, "Parsing the skin...", &CSkinUIFactory::RegisterHandlers);
    // One success of `PreParse` counts for one `Parse`, whatever its outcome, so the next skin
    // gets a first pass of its own.
    m_preParsed = false;
    return parsed || m_handler.Report().Error("Fatal error: skin parsing failed");
}

bool CSkinUIFactory::RunPass(const char* path, const char* announcement, void (CSkinUIFactory::*registerHandlers)()) {
    m_handler.Report().Info(announcement);
    // The constructor and the building pass register `OnSkinEnd`. It must be gone before the first
    // pass, which registers no end handler of its own for the root and must not build anything.
    m_parser.ClearElementHandlers();
    m_parser.SetRootElementName(kRootElement);
    (this->*registerHandlers)();
    GetModelFactory().PassVariablesToParser();
    return m_parser.ParseRootFile(path);
}

void CSkinUIFactory::ResetDefaults() {
    // The empty state drops the layout cell that `OpenRootCell` put there. The cell belongs to the
    // skin data, so it must not be kept beyond it.
    m_handler.RestoreState({});
    m_handler.ResetParseState();
}

void CSkinUIFactory::RegisterPreParseHandlers() {
    // The root element is handled by this class, so its reference is noted here;
    // `ConnectRightClickAction` uses the same attribute in the building pass.
    m_parser.RegisterStartElementHandler(kRootElement, [this](const Attributes& attributes) {
        return GetModelFactory().CollectReferencedId(attributes, kRightClickAttribute);
    });
    m_handler.RegisterPreParseHandlers();
}

void CSkinUIFactory::RegisterHandlers() {
    m_parser.RegisterStartElementHandler(kRootElement, std::bind_front(&CSkinUIFactory::OnSkinBegin, this));
    m_parser.RegisterEndElementHandler(kRootElement, std::bind_front(&CSkinUIFactory::OnSkinEnd, this));
    m_handler.RegisterElementHandlers();
}

// No failure cuts this short: each step runs and the results are joined at the end, so one bad
// attribute does not keep the elements inside from finding a root cell.
bool CSkinUIFactory::OnSkinBegin(const Attributes& attributes) {
    m_handler.OpenElement();
    bool succeeded = m_handler.StartItemModel(attributes);
    m_handler.PushTextStyle(attributes);
    DescribeSkin(attributes);
    ConnectRightClickAction(attributes);
    succeeded &= BuildBackground(attributes);
    // The call stands to the left of `&&` so that the properties are published even after an
    // earlier failure.
    return ReadWindowProperties(attributes) && succeeded;
}

bool CSkinUIFactory::OnSkinEnd() {
    m_handler.CloseElement();
    const bool built = m_handler.Build();
    // Comes after the build, so that a size cut while building is reported too, and also when the
    // build failed.
    LimitWindowSize();
    return built;
}

void CSkinUIFactory::LimitWindowSize() {
    const std::optional<Core::C2DSize> cut = m_window.TakeCutSize();
    if (!cut)
        return;
    const Core::C2DSize& size = *cut;
    // The window tells only the size that was asked for; the size after the cut is worked out
    // again with the same function.
    const Core::C2DSize limited = LimitEditorSize(size);
    using Core::IntToString;
    m_handler.Report().Warning(IntToString(size.width) + " by " + IntToString(size.height) +
                               " pixels: the skin's size is cut to " + IntToString(limited.width) + " by " +
                               IntToString(limited.height) + ", as an editor may have at most " +
                               IntToString(SkinBounds::kMaxEditorExtent) + " pixels a side and " +
                               std::to_string(SkinBounds::kMaxEditorPixels).c_str() + " in all");
}

void CSkinUIFactory::DescribeSkin(const Attributes& attributes) {
    // The defaults are opposite: information is shown only on request, warnings unless they are
    // switched off.
    m_window.SetShowInfo(IsTrue(attributes, "show_info"));
    m_window.SetShowWarnings(!IsFalse(attributes, "show_warnings"));
    m_window.SetName(attributes.GetValue("name"));
    m_window.SetAuthor(attributes.GetValue("author"));
    m_window.SetComment(attributes.GetValue("comment"));
    m_window.SetEngineVersion(GetLanguageVersion());
    m_window.SetLanguageVersion(attributes.GetValue("language_version"));
    // Without the attribute the window's priority is not touched.
    if (attributes.GetValue("refresh_priority")) {
        m_window.SetRefreshPriority(ReadKeyword(attributes, "refresh_priority",
                                                {{"normal", kRefreshNormal}, {"high", kRefreshHigh}}, kRefreshDefault));
    }
}

void CSkinUIFactory::ConnectRightClickAction(const Attributes& attributes) {
    const auto setAction = std::bind_front(&ISkinWindow::SetRightClickAction, &m_window);
    const char* id = attributes.GetValue(kRightClickAttribute);
    // Clears the action of an earlier skin first. With no attribute it stays null, which means the
    // owner's default.
    setAction(nullptr);
    if (id && *id) {
        m_handler.QueueConnection<IConstAction>(id, setAction, nullptr);
    } else if (id) {
        // An attribute that is present but empty differs from an absent one: the model's null
        // action takes the place of the owner's default. The window only borrows it, so it is
        // taken back on disconnecting.
        setAction(&m_handler.GetModel().GetNullAction());
        m_handler.RunOnDisconnect([setAction] { setAction(nullptr); });
    }
}

bool CSkinUIFactory::BuildBackground(const Attributes& attributes) {
    SBackground background = ReadBackground(m_handler, attributes, m_window.GetSize());
    const SWidgetSize size = ReadContentSize(attributes, background, m_window.GetSize());
    const bool lightMode = !IsFalse(attributes, "light_mode");
    // Must be set before `OpenRootCell`, which copies it into the state that the elements inside
    // start from.
    m_handler.GetState().lightMode = lightMode;

    if (lightMode && !IsTrue(attributes, "system_widget")) {
        // The root cell is plain and automatic here, because the skin's attributes and size go to
        // the light widget that is built in it. On the other path, the window's own cell takes
        // them.
        OpenRootCell(Containers::CNamedAttributes(), {.autoWidth = true, .autoHeight = true});
        auto widget = std::make_unique<GUI::LightWidgets::CGraphicsLightWidget>(background.graphics.release(), true);
        return m_handler.BuildLightWidget(std::move(widget), attributes, EMouse::kPassesThrough, size);
    }
    m_window.SetBackgroundGraphics(std::move(background.graphics));
    const bool read = m_handler.ReadNativeWidgetAttributes(m_window, attributes);
    // `OpenRootCell` is called whether or not the attributes could be read.
    return OpenRootCell(attributes, size) && read;
}

bool CSkinUIFactory::OpenRootCell(const Attributes& attributes, const SWidgetSize& size) {
    const bool made = m_handler.MakeWidgetLayoutCell(m_window, attributes, size);
    m_handler.PushParentWidget({.widget = &m_window});

    // Starts a fresh state with just the cell and the light mode, so that nothing else set while
    // handling the root element is passed on to the elements inside.
    CSkinUIElementsHandler::CHandlerState base;
    base.layoutCell = m_handler.GetState().layoutCell;
    base.lightMode = m_handler.GetState().lightMode;
    m_handler.RestoreState(base);
    m_window.SetContentCell(base.layoutCell);
    return made;
}

bool CSkinUIFactory::ReadWindowProperties(const Attributes& attributes) {
    const std::optional<float> opacity = ReadOpacity(attributes, kWindowOpacity);
    if (opacity)
        m_window.SetWindowOpacity(*opacity);

    // The published default is the skin's own opacity, or 1 when it gives none; in that case the
    // window's present opacity is left as it is.
    SPropertyDescription opacityDescription = RealProperty(0, 1, opacity.value_or(1), "Window Opacity");
    opacityDescription.format = "%.2f";
    // Kept in a variable so that the second parameter is published even if this one fails.
    const bool published = GetModelFactory().PublishParam(
        kWindowOpacity, opacityDescription, &m_window, &ISkinWindow::GetWindowOpacity, &ISkinWindow::SetWindowOpacity);
    return GetModelFactory().PublishParam<DataModel::CConstParamWrapper>(
               "window.loaded", SwitchProperty(false, "Not loaded;Loaded", "Window Loaded"), &m_window,
               &ISkinWindow::IsLoaded, &m_window.GetLoadedChangedEvent()) &&
           published;
}

} // namespace Quarx::AppEngine
