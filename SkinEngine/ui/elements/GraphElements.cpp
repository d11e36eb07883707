/*
 * Builds the widgets that draw scales, grids, curves and colour maps from the attributes of a skin
 * element. Each Begin function constructs its widget on a null parameter info, curve or surface,
 * lets the handler connect the one that the skin names, reads the drawing attributes and hands the
 * widget over to be placed. Failures are gathered in a flag instead of ending the work, so the
 * widget is still built when a binding or a published property fails, and the function then
 * returns false. The table at the end pairs the element names with these functions.
 */
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/CellMetrics.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "widgets/graphs/GUIColorScaleViewer.h"
#include "widgets/graphs/GUICurveOverTimeColorMap.h"
#include "widgets/graphs/GUICurveViewer.h"
#include "widgets/graphs/GUIGrid.h"
#include "widgets/graphs/GUIRuler.h"
#include "widgets/graphs/GUISurfaceColorMap.h"
#include "widgets/graphs/XYCurvesViewer.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::Controls;
using namespace DataModel::GUIWidgets;
using Handler = CSkinUIElementsHandler;

namespace {

// The two ends fall back separately: a gradient that gives only `high_color` runs from black to
// that colour.
constexpr Graphics::CRGBColor kDefaultLowColor{0, 0, 0};
constexpr Graphics::CRGBColor kDefaultHighColor{255, 255, 255};
constexpr int kDefaultXYPositions = 1024;
constexpr int kDefaultHistoryMilliseconds = 5000;

// What the graphs share

Graphics::CRGBColor ReadInk(Handler& handler, const SkinAttributes& attributes, const char* name = "color") {
    // The fallback is the text colour of the handler's current state, so a graph without a colour
    // of its own takes the one in force where its element is read.
    return GetColorAttribute(attributes, name, handler.GetState().textColor);
}

// The widgets take an info by reference and cannot start without one; the null parameter stands in
// until `BindAxis` connects the real one.
const DataModel::Objects::IConstParamInfo& GetNullInfo(Handler& handler) {
    return handler.GetModel().GetNullParam().GetInfo();
}

// The prefix lets one element describe two axes, as the grid does with "x_" and "y_". The result
// is that of reading the config alone.
bool BindAxis(Handler& handler, CParamViewerConfig& config, const SkinAttributes& attributes, const char* prefix = "") {
    handler.ConnectParamInfo(config, attributes, prefix);
    return handler.ReadParamViewerConfig(config, attributes, prefix);
}

// Takes no prefix, so elements with two curves or with shifted axes make these two calls
// themselves.
bool BindCurve(Handler& handler, ICurveViewer& viewer, const SkinAttributes& attributes) {
    handler.ConnectCurve(viewer, attributes);
    return handler.ReadCurveViewerConfig(viewer, attributes);
}

// Hands out the address of graphics that live inside a widget still owned by the caller. Moving
// the `unique_ptr` to the handler later changes the owner and not the address, so the getter and
// the event stay reachable.
bool PublishExtraPixels(Handler& handler, const CZoomableGraphics& graphics, const SkinAttributes& attributes) {
    const auto publish = [&](const char* property, double (CZoomableGraphics::*get)() const) {
        return handler.GetModelFactory().PublishConstProperty(attributes, property,
                                                              IntegerProperty(0, kMaxInteger, (graphics.*get)()),
                                                              &graphics, get, &graphics.GetExtraPixelsChangedEvent());
    };
    const bool published = publish("x_extra_pixels", &CZoomableGraphics::GetXExtraPixels);
    // The second call stands left of `&&` so that it runs even when the first one failed.
    return publish("y_extra_pixels", &CZoomableGraphics::GetYExtraPixels) && published;
}

// For graphs whose size comes from the attributes alone. The parameter ruler measures its text
// first and so calls `BuildLightWidget` itself.
bool BuildGraph(Handler& handler, std::unique_ptr<GUI::ILightWidget> widget, const SkinAttributes& attributes) {
    return handler.BuildLightWidget(std::move(widget), attributes, EMouse::kPassesThrough, ReadWidgetSize(attributes));
}

// A template because the colour scale and the two colour maps have separate drawing classes; the
// type needs only the two setters used here.
template <class Drawing>
void ReadGradient(Drawing& graphics, const SkinAttributes& attributes) {
    graphics.SetLowColor(GetColorAttribute(attributes, "low_color", kDefaultLowColor));
    graphics.SetHighColor(GetColorAttribute(attributes, "high_color", kDefaultHighColor));
}

// Scales

void ReadRulerLabels(Handler& handler, CGUIRulerGraphics& graphics, const SkinAttributes& attributes, bool vertical) {
    handler.GetModelFactory().ReadValueFormat(graphics.GetConverter(), attributes);
    graphics.SetTextColor(ReadInk(handler, attributes));
    // The attribute depends on the direction: a vertical ruler ignores `text_h_align`, and a
    // horizontal one ignores `text_v_align`.
    graphics.SetCentered(IsAttributeEqual(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
    graphics.SetFont(handler.GetState().font);
}

bool BeginRuler(Handler& handler, const SkinAttributes& attributes) {
    auto ruler = std::make_unique<CGUIRuler>(GetNullInfo(handler));
    const bool bound = BindAxis(handler, ruler->GetConfig(), attributes);

    CGUIRulerGraphics& graphics = ruler->GetGraphics();
    const bool vertical = IsVertical(attributes);
    graphics.SetVertical(vertical);
    graphics.SetMargin(SCellMetrics::ReadMargin(attributes, vertical ? "v_margin" : "h_margin"));
    ReadRulerLabels(handler, graphics, attributes, vertical);
    // The fit is to the text, so it has to follow the font set in `ReadRulerLabels`, and it has to
    // precede `GetSize` below, which passes the fitted size on.
    graphics.FitHeightToText();

    SWidgetSize size = ReadWidgetSize(attributes, graphics.GetSize());
    // The height fitted to the text is a real height, so it must not stay marked as automatic.
    size.autoHeight = false;
    // Building stands left of `&&`: with the operands exchanged, a failed binding would skip it
    // and the widget would be missing from the layout. The functions below keep this order too.
    return handler.BuildLightWidget(std::move(ruler), attributes, EMouse::kPassesThrough, size) && bound;
}

// One body serves both axes of a curve. The ruler type fixes the direction at compile time, so the
// skin cannot turn it: the Y ruler reads `v_margin` and `text_v_align`, the X ruler the horizontal
// pair.
template <class Ruler>
bool BeginCurveScale(Handler& handler, const SkinAttributes& attributes) {
    constexpr bool kVertical = std::is_same_v<Ruler, CGUIYCurveRuler>;
    auto ruler = std::make_unique<Ruler>(&handler.GetModel().GetNullCurve());
    const bool bound = BindCurve(handler, ruler->GetViewer(), attributes);
    ruler->GetGraphics().SetMargin(GetIntAttribute(attributes, kVertical ? "v_margin" : "h_margin", 0));
    ReadRulerLabels(handler, ruler->GetGraphics(), attributes, kVertical);
    return BuildGraph(handler, std::move(ruler), attributes) && bound;
}

bool BeginColorScale(Handler& handler, const SkinAttributes& attributes) {
    auto scale = std::make_unique<CGUIColorScaleViewer>(GetNullInfo(handler));
    const bool bound = BindAxis(handler, scale->GetConfig(), attributes);
    ReadGradient(scale->GetGraphics(), attributes);
    scale->GetGraphics().SetVertical(IsVertical(attributes));
    return BuildGraph(handler, std::move(scale), attributes) && bound;
}

// Grids

bool ReadGridAttributes(Handler& handler, CGridGraphics& graphics, const SkinAttributes& attributes) {
    // This colour is also the fallback for the subdivisions, but not for the origin. With only
    // `color` set to red, lines and subdivisions are red while the origin line keeps the text
    // colour.
    const Graphics::CRGBColor color = ReadInk(handler, attributes);
    graphics.SetOriginColor(ReadInk(handler, attributes, "origin_color"));
    graphics.SetOriginPenStyle(ReadPenStyle(attributes, "origin_pen_style"));
    graphics.SetColor(color);
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    graphics.SetSubdivColor(GetColorAttribute(attributes, "subdiv_color", color));
    graphics.SetSubdivPenStyle(ReadPenStyle(attributes, "subdiv_pen_style"));
    graphics.SetXSubdivCount(GetIntAttribute(attributes, "x_subdiv_count", 0));
    graphics.SetYSubdivCount(GetIntAttribute(attributes, "y_subdiv_count", 0));
    return PublishExtraPixels(handler, graphics, attributes);
}

bool BeginGrid(Handler& handler, const SkinAttributes& attributes) {
    auto grid = std::make_unique<CGUIGrid>(GetNullInfo(handler), GetNullInfo(handler));
    // The presence of an id decides which lines are shown, not the success of the connection: an
    // id that names nothing still turns the lines of its axis on.
    const bool hasX = attributes.GetValue("x_param_info_id") != nullptr;
    const bool hasY = attributes.GetValue("y_param_info_id") != nullptr;
    // An axis without an id counts as read and keeps the null info. `&=` evaluates its right side
    // even when `read` is already false, so a failing x axis does not keep the y axis from being
    // bound.
    bool read = !hasX || BindAxis(handler, grid->GetXConfig(), attributes, "x_");
    read &= !hasY || BindAxis(handler, grid->GetYConfig(), attributes, "y_");
    grid->GetGraphics().SetShowXLines(hasX);
    grid->GetGraphics().SetShowYLines(hasY);
    // Only a warning: both sets of lines are off, yet the grid is built and `read` is left as it
    // was.
    if (!hasX && !hasY) {
        handler.Report().Warning(ConcatenateTexts(handler.GetParser().GetCurrentElementName(),
                                                  ", not connected to any parameter information (x or y)"));
    }
    read &= ReadGridAttributes(handler, grid->GetGraphics(), attributes);
    return BuildGraph(handler, std::move(grid), attributes) && read;
}

bool BeginCurveGrid(Handler& handler, const SkinAttributes& attributes) {
    auto grid = std::make_unique<CGUICurveGridViewer>(&handler.GetModel().GetNullCurve());
    // A single curve viewer replaces the two axis configs of `BeginGrid`, so the tests for an axis
    // without an id have no counterpart here.
    bool read = BindCurve(handler, grid->GetViewer(), attributes);
    read &= ReadGridAttributes(handler, grid->GetGraphics(), attributes);
    return BuildGraph(handler, std::move(grid), attributes) && read;
}

// Curves

template <class Drawing>
bool ReadLineAttributes(Handler& handler, Drawing& graphics, bool (Drawing::*isAntiAliased)() const,
                        const SkinAttributes& attributes) {
    // The getter comes in as a pointer because the drawing classes name it differently:
    // `IsAntiAlias` for curves, `GetAntiAlias` for XY curves.
    graphics.SetColor(ReadInk(handler, attributes));
    graphics.SetPenStyle(ReadPenStyle(attributes, "pen_style"));
    graphics.SetAntiAlias(!IsFalse(attributes, "anti_alias"));
    const bool published = PublishExtraPixels(handler, graphics, attributes);
    // Comes after the attribute is applied, since the property takes its starting value from the
    // getter at this moment.
    return handler.GetModelFactory().PublishProperty(attributes, "anti_alias",
                                                     SwitchProperty((graphics.*isAntiAliased)(), "Off;On"), &graphics,
                                                     isAntiAliased, &Drawing::SetAntiAlias) &&
           published;
}

bool BeginCurveGraph(Handler& handler, const SkinAttributes& attributes) {
    auto graph = std::make_unique<CGUICurveViewer>(&handler.GetModel().GetNullCurve());
    bool read = BindCurve(handler, graph->GetViewer(), attributes);
    CCurveGraphics& graphics = graph->GetGraphics();
    graphics.SetBarGraph(IsBarGraphStyle(attributes, "graph_style"));
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1));
    read &= ReadLineAttributes(handler, graphics, &CCurveGraphics::IsAntiAlias, attributes);
    return BuildGraph(handler, std::move(graph), attributes) && read;
}

bool BeginXYCurvesGraph(Handler& handler, const SkinAttributes& attributes) {
    using Drawing = CXYCurvesGraphics;
    // One null curve can stand in for both axes, as each is replaced by its own connection below.
    DataModel::IConstCaptureCurve* placeholder = &handler.GetModel().GetNullCurve();
    auto graph = std::make_unique<CXYCurvesViewer>(placeholder, placeholder);
    handler.ConnectCurve(graph->GetXViewer(), attributes, "x_");
    handler.ConnectCurve(graph->GetYViewer(), attributes, "y_");
    // Connecting and configuring use different prefixes: "x_" goes with ids such as `x_curve_id`,
    // while the config attributes begin with "x_curve.".
    bool read = handler.ReadCurveViewerConfig(graph->GetXViewer(), attributes, "x_curve.");
    read &= handler.ReadCurveViewerConfig(graph->GetYViewer(), attributes, "y_curve.");

    Drawing& graphics = graph->GetGraphics();
    // Whatever `IsCurveStyle` does not accept becomes dots.
    graphics.SetGraphStyle(IsCurveStyle(attributes, "graph_style") ? Drawing::kCurve : Drawing::kDots);
    graphics.SetPositionsCount(GetIntAttribute(attributes, "positions_count", kDefaultXYPositions));
    read &= ReadLineAttributes(handler, graphics, &Drawing::GetAntiAlias, attributes);

    CSkinModelFactory& factory = handler.GetModelFactory();
    // The value is the enum itself, so the order of the texts has to follow the order of the
    // styles in `Drawing`.
    read &= factory.PublishProperty(attributes, "graph_style", ChoiceProperty(graphics.GetGraphStyle(), "Dots;Curve"),
                                    &graphics, &Drawing::GetGraphStyle, &Drawing::SetGraphStyle);
    read &= factory.PublishProperty(attributes, "positions_count",
                                    IntegerProperty(0, kMaxInteger, graphics.GetPositionsCount()), &graphics,
                                    &Drawing::GetPositionsCount, &Drawing::SetPositionsCount);
    return BuildGraph(handler, std::move(graph), attributes) && read;
}

// Colour maps

template <class Drawing>
bool ReadColorMapAttributes(Handler& handler, Drawing& graphics, const SkinAttributes& attributes) {
    // `Drawing` must have `kVertical` and `kHorizontal` of its own and convert to
    // `CZoomableGraphics`, which `PublishExtraPixels` takes.
    ReadGradient(graphics, attributes);
    graphics.SetAntiAlias(!IsFalse(attributes, "anti_alias"));
    graphics.SetOrientation(IsVertical(attributes) ? Drawing::kVertical : Drawing::kHorizontal);
    graphics.SetSampleRate(GetFloatAttribute(attributes, "sample_rate", 1));
    return PublishExtraPixels(handler, graphics, attributes);
}

bool BeginCurveOverTime(Handler& handler, const SkinAttributes& attributes) {
    using Drawing = CGUICurveOverTimeColorMapDrawer;
    ISkinModel& model = handler.GetModel();
    // The timer provider is dereferenced, so the model has to have one by the time this element is
    // read.
    auto map = std::make_unique<CGUICurveOverTimeColorMap>(*model.GetTimerProvider(), &model.GetNullCurve());
    // `BindCurve` does not serve here, as it would read the axes under the curve's own names.
    handler.ConnectCurve(map->GetViewer(), attributes);
    // Time is the map's own first axis, so those of the curve move up by one.
    bool read = handler.ReadParamViewerConfig(map->GetViewer().GetXConfig(), attributes, "y_");
    // For the same reason the curve's values, its y elsewhere, are described by the "z_"
    // attributes.
    read &= handler.ReadParamViewerConfig(map->GetViewer().GetYConfig(), attributes, "z_");

    Drawing& graphics = map->GetGraphics();
    graphics.SetDuration(GetIntAttribute(attributes, "duration_ms", kDefaultHistoryMilliseconds));
    graphics.SetPaused(IsTrue(attributes, "paused"));
    read &= ReadColorMapAttributes(handler, graphics, attributes);
    // The first text stands for off and the second for on, as in "Off;On", so "running" is the
    // false state of `IsPaused`.
    read &= handler.GetModelFactory().PublishProperty(attributes, "paused",
                                                      SwitchProperty(graphics.IsPaused(), "running;paused"), &graphics,
                                                      &Drawing::IsPaused, &Drawing::SetPaused);
    return BuildGraph(handler, std::move(map), attributes) && read;
}

bool BeginSurfaceMap(Handler& handler, const SkinAttributes& attributes) {
    auto map = std::make_unique<CGUISurfaceColorMap>(&handler.GetModel().GetNullSurface());
    handler.ConnectSurface(map->GetViewer(), attributes);
    // The surface viewer has a config reader of its own, so the shifted prefixes of the
    // curve-over-time map do not apply.
    bool read = handler.ReadSurfaceViewerConfig(map->GetViewer(), attributes);
    read &= ReadColorMapAttributes(handler, map->GetGraphics(), attributes);
    return BuildGraph(handler, std::move(map), attributes) && read;
}

// An element is reached only through its row here, so a new Begin function needs one. The last
// column joins the names of id attributes with semicolons.
constexpr SUIElement kElements[] = {
    {"RULER", BeginRuler, "param_info_id"},
    {"COLOR_SCALE", BeginColorScale, "param_info_id"},
    {"GRID", BeginGrid, "x_param_info_id;y_param_info_id;z_param_info_id"},
    {"CURVE_GRAPH", BeginCurveGraph, "curve_id"},
    {"XY_CURVES_GRAPH", BeginXYCurvesGraph, "x_curve_id;y_curve_id"},
    {"CURVE_GRID", BeginCurveGrid, "curve_id"},
    {"CURVE_XSCALE", BeginCurveScale<CGUIXCurveRuler>, "curve_id"},
    {"CURVE_YSCALE", BeginCurveScale<CGUIYCurveRuler>, "curve_id"},
    {"CURVE_OVER_TIME_COLOR_MAP", BeginCurveOverTime, "curve_id"},
    {"SURFACE_COLORMAP_2DPLOT", BeginSurfaceMap, "surface_id"},
};

} // namespace

// The table is constant data with static storage, so the result can be kept for the whole run.
UIElements GetGraphElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
