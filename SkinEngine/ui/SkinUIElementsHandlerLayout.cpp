/*
 * Builds the layout cells of skin elements, fills them from attributes and publishes their
 * settings as properties. For a widget, MakeCell creates the cell from its metrics,
 * PlaceWidgetCell sets its sizing and has its attributes read, and PlaceLayoutCell hangs it under
 * the current cell and makes it the current one. Values are set on a cell before publishing,
 * because descriptions such as that of "reflow" start from the cell's present values. The current
 * cell in the state is shared by these calls, so the order of placing decides the nesting.
 */
#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include "SkinEngine/ui/CellMetrics.h"
#include "datamodel/wrappers/CaptureValueSubStructWrapper.h"
#include "foundation/core/Connection.h"
#include "graphics/2DGraphics.h"
#include "gui/layout/WidgetLayoutCell.h"
#include "gui/light/LightWidgetInterface.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace Layout;
using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

namespace {

constexpr const char* kHAlignTexts = "left;center;right";
constexpr const char* kVAlignTexts = "top;center;bottom";
constexpr int kDefaultDistanceLimit = 100;
constexpr double kMaxFlex = 100;

SPropertyDescription WithoutDecimals(SPropertyDescription description) {
    description.format = "%.0f";
    return description;
}

SPropertyDescription PixelsProperty(double minimum, int value, const char* name) {
    return WithoutDecimals(IntegerProperty(minimum, kMaxInteger, value, name));
}

/// A margin or a spacing, whose range the attributes "min_..." and "max_..." give.
template <class Cell>
bool PublishDistance(CSkinModelFactory& factory, const SkinAttributes& attributes, const char* property,
                     const char* name, Cell& cell, int (Cell::*get)() const, void (Cell::*set)(int)) {
    // For "h_margin" the limits come from "min_h_margin" and "max_h_margin"; without them the
    // range is -100 to 100, so negative distances are allowed.
    const int minimum = GetIntAttribute(attributes, ConcatenateTexts("min_", property), -kDefaultDistanceLimit);
    const int maximum = GetIntAttribute(attributes, ConcatenateTexts("max_", property), kDefaultDistanceLimit);
    return factory.PublishProperty(
        attributes, property, WithoutDecimals(IntegerProperty(minimum, maximum, (cell.*get)(), name)), &cell, get, set);
}

bool PublishExtents(CSkinModelFactory& factory, ILayoutCell& cell, const SkinAttributes& attributes) {
    using Cell = ILayoutCell;
    constexpr std::pair kWidth{&C2DSize::GetWidth, &C2DSize::SetWidth};
    constexpr std::pair kHeight{&C2DSize::GetHeight, &C2DSize::SetHeight};
    // The cell holds width and height together as one C2DSize, so the wrapper gets two accessor
    // pairs: get and set reach the size in the cell, and component picks the width or the height
    // inside it.
    const auto publish = [&](const char* property, const char* name, auto component, auto get, auto set,
                             Core::IEventProvider* changed) {
        // A null event marks the four limits. Their range starts at kNotGiven, the value ReadLimit
        // yields for an absent limit, while width and height start at 0.
        const int minimum = changed ? 0 : kNotGiven; // only a limit can be lifted
        return factory.PublishProperty<DataModel::TCaptureValueSubStructWrapper<C2DSize>>(
            attributes, property, PixelsProperty(minimum, std::invoke(component.first, (cell.*get)()), name), &cell,
            get, set, component.first, component.second, nullptr, nullptr, changed);
    };
    Core::IEventProvider* resized = &cell.GetSizeChangedEvent();
    // The chain stops at the first property that fails, so the ones after it are not published.
    return publish("width", "Width", kWidth, &Cell::GetSize, &Cell::SetFixedWidth, resized) &&
           publish("height", "Height", kHeight, &Cell::GetSize, &Cell::SetFixedHeight, resized) &&
           publish("min_width", "Min Width", kWidth, &Cell::GetMinSize, &Cell::SetMinSize, nullptr) &&
           publish("min_height", "Min Height", kHeight, &Cell::GetMinSize, &Cell::SetMinSize, nullptr) &&
           publish("max_width", "Max Width", kWidth, &Cell::GetMaxSize, &Cell::SetMaxSize, nullptr) &&
           publish("max_height", "Max Height", kHeight, &Cell::GetMaxSize, &Cell::SetMaxSize, nullptr);
}

bool PublishPlace(CSkinModelFactory& factory, ILayoutCell& cell, const SkinAttributes& attributes) {
    // Positions go through the const wrapper without a setter: the model can watch them, but moves
    // the cell only through the offsets below.
    const auto publishPosition = [&](const char* property, const char* name, auto get) {
        return factory.PublishProperty<DataModel::TConstCaptureValueSubStructWrapper<C2DPoint>>(
            attributes, property, PixelsProperty(0, std::invoke(get, cell.GetPosition()), name), &cell,
            &ILayoutCell::GetPosition, get, &cell.GetPositionChangedEvent());
    };
    const auto publishOffset = [&](const char* property, const char* name, auto get, auto set) {
        return factory.PublishProperty<DataModel::TCaptureValueSubStructWrapper<C2DVector>>(
            attributes, property, PixelsProperty(0, 0, name), &cell, &ILayoutCell::GetOffset, &ILayoutCell::SetOffset,
            get, set);
    };
    return publishPosition("h_position", "H Position", &C2DPoint::GetX) &&
           publishPosition("v_position", "V Position", &C2DPoint::GetY) &&
           publishOffset("h_offset", "Horizontal Offset", &C2DVector::GetX, &C2DVector::SetX) &&
           publishOffset("v_offset", "Vertical Offset", &C2DVector::GetY, &C2DVector::SetY);
}

bool PublishCellProperties(CSkinModelFactory& factory, IGroupLayoutCell& cell, const SkinAttributes& attributes) {
    using Cell = IGroupLayoutCell;
    return PublishDistance(factory, attributes, "h_margin", "H Margin", cell, &Cell::GetHMargin, &Cell::SetHMargin) &&
           PublishDistance(factory, attributes, "v_margin", "V Margin", cell, &Cell::GetVMargin, &Cell::SetVMargin) &&
           factory.PublishProperty(attributes, "internal_h_align",
                                   ChoiceProperty(cell.GetInternalHAlign(), kHAlignTexts, "Internal H-Align"), &cell,
                                   &Cell::GetInternalHAlign, &Cell::SetInternalHAlign) &&
           factory.PublishProperty(attributes, "internal_v_align",
                                   ChoiceProperty(cell.GetInternalVAlign(), kVAlignTexts, "Internal V-Align"), &cell,
                                   &Cell::GetInternalVAlign, &Cell::SetInternalVAlign) &&
           factory.PublishProperty(attributes, "display", SwitchProperty(cell.GetVisible(), "false;true", "Display"),
                                   &cell, &Cell::GetVisible, &Cell::SetVisible) &&
           PublishExtents(factory, cell, attributes) && PublishPlace(factory, cell, attributes);
}

bool PublishGroupProperties(CSkinModelFactory& factory, CGroupLayoutCell& cell, const SkinAttributes& attributes) {
    using Cell = CGroupLayoutCell;
    return factory.PublishProperty(attributes, "layout_type",
                                   ChoiceProperty(cell.GetLayoutType(), "horizontal;vertical;stack", "Layout"), &cell,
                                   &Cell::GetLayoutType, &Cell::SetLayoutType) &&
           PublishDistance(factory, attributes, "spacing", "Spacing", cell, &Cell::GetSpacing, &Cell::SetSpacing) &&
           factory.PublishProperty(attributes, "reflow", SwitchProperty(cell.GetReflow(), "Off;On", "Reflow"), &cell,
                                   &Cell::GetReflow, &Cell::SetReflow);
}

// These settings live in the options that a parent returns from AddCell, so they can be published
// only after the cell has been added to a parent.
bool PublishOptionsProperties(CSkinModelFactory& factory, ILayoutOptions& options, const SkinAttributes& attributes) {
    using Options = ILayoutOptions;
    return factory.PublishProperty(attributes, "h_align", ChoiceProperty(options.GetHAlign(), kHAlignTexts, "H Align"),
                                   &options, &Options::GetHAlign, &Options::SetHAlign) &&
           factory.PublishProperty(attributes, "v_align", ChoiceProperty(options.GetVAlign(), kVAlignTexts, "V Align"),
                                   &options, &Options::GetVAlign, &Options::SetVAlign) &&
           factory.PublishProperty(attributes, "flex",
                                   WithoutDecimals(RealProperty(0, kMaxFlex, options.GetFlex(), "Flex")), &options,
                                   &Options::GetFlex, &Options::SetFlex);
}

CLayoutOptions ReadLayoutOptionsAttributes(const SkinAttributes& attributes) {
    CLayoutOptions options;
    options.SetHAlign(ReadHAlign(attributes, "h_align"));
    options.SetVAlign(ReadVAlign(attributes, "v_align"));
    // Set only when the attribute is there, so that a position given as 0 stays distinct from no
    // position at all.
    if (attributes.GetValue("h_position"))
        options.SetHPosition(GetIntAttribute(attributes, "h_position", 0));
    if (attributes.GetValue("v_position"))
        options.SetVPosition(GetIntAttribute(attributes, "v_position", 0));
    if (const std::optional<float> width = ReadPercentage(attributes, "width"))
        options.SetRelativeWidth(*width);
    if (const std::optional<float> height = ReadPercentage(attributes, "height"))
        options.SetRelativeHeight(*height);
    options.SetFlex(GetFloatAttribute(attributes, "flex", 0));
    return options;
}

C2DSize ReadLimit(const SkinAttributes& attributes, const char* widthName, const char* heightName) {
    return {GetIntAttribute(attributes, widthName, kNotGiven), GetIntAttribute(attributes, heightName, kNotGiven)};
}

// Margins, spacing and layout type enter the cell here, through its constructor; the attribute
// readers below do not set them again.
template <class Cell, class Widget>
std::unique_ptr<Cell> MakeCell(Widget& widget, const SkinAttributes& attributes) {
    const SCellMetrics metrics(attributes);
    return std::make_unique<Cell>(widget, metrics.hMargin, metrics.vMargin, metrics.spacing, metrics.type);
}

/// Until the skin is disconnected, the cell takes each new size of the widget, and lays its neighbours out again.
void FollowSize(ISkinUI& skinUI, const Graphics::IConst2DSize& widget, Layout::IGroupLayoutCell& cell) {
    // The connection has to outlive this function, so the disconnect command shares its ownership.
    // The callback holds widget and cell by reference, so both must live until that command has
    // run. Only changes are followed; a starting size comes from PlaceWidgetCell.
    auto follower = std::make_shared<Core::CConnection>(widget.GetSizeChangedEvent(),
                                                        [&widget, &cell] { cell.SetExplicitSize(widget.GetSize()); });
    skinUI.AddDisconnectCommand(std::make_unique<Core::CLambdaCommand>([follower] { follower->Disconnect(); }));
}

} // namespace

bool CSkinUIElementsHandler::ReadLayoutCellAttributes(IGroupLayoutCell& cell, const Attributes& attributes) {
    cell.SetInternalAlign(ReadHAlign(attributes, "internal_h_align"), ReadVAlign(attributes, "internal_v_align"));
    cell.SetVisible(!IsFalse(attributes, "display"));
    cell.SetOffset({GetIntAttribute(attributes, "h_offset", 0), GetIntAttribute(attributes, "v_offset", 0)});
    cell.SetMinSize(ReadLimit(attributes, "min_width", "min_height"));
    cell.SetMaxSize(ReadLimit(attributes, "max_width", "max_height"));
    // An element without an id publishes none of these cell properties, and that counts as
    // success.
    return !GetElementId(attributes) || PublishCellProperties(m_modelFactory, cell, attributes);
}

bool CSkinUIElementsHandler::ReadGroupLayoutAttributes(CGroupLayoutCell& cell, const Attributes& attributes) {
    // The result is kept instead of returned at once, so that after a failure here reflow is still
    // set and the group properties are still published.
    const bool read = ReadLayoutCellAttributes(cell, attributes);
    cell.SetReflow(IsTrue(attributes, "reflow"));
    return PublishGroupProperties(m_modelFactory, cell, attributes) && read;
}

// Makes the new cell current and decides who owns it. m_skinUI becomes the owner if there is no
// parent, if the parent is the base state's cell, or if AddCell returns no options; otherwise the
// parent does. Either way the object has to stay alive, as GetState().layoutCell and callers such
// as PlaceWidgetCell go on using its address.
bool CSkinUIElementsHandler::PlaceLayoutCell(std::unique_ptr<IGroupLayoutCell> cell, const Attributes& attributes) {
    // The exchange hands back the old current cell as parent. If A is current and B is placed, B
    // goes under A, and a C placed next in the same state goes under B.
    IGroupLayoutCell* parent = std::exchange(GetState().layoutCell, cell.get());
    // The base state's cell may outlive this skin data, as it does that of a collection's item.
    const bool parentOwns = parent != GetBaseState().layoutCell;
    // The parent gets a bare pointer and the ownership flag; the unique_ptr lets go only
    // afterwards, once the returned options show that the cell was accepted.
    ILayoutOptions* options =
        parent ? parent->AddCell(cell.get(), ReadLayoutOptionsAttributes(attributes), parentOwns) : nullptr;
    if (options && parentOwns)
        static_cast<void>(cell.release());
    else
        m_skinUI.AddLayoutCell(std::move(cell));
    return !options || PublishOptionsProperties(m_modelFactory, *options, attributes);
}

bool CSkinUIElementsHandler::MakeWidgetLayoutCell(GUI::IWidget& widget, const Attributes& attributes,
                                                  const SWidgetSize& size) {
    auto cell = MakeCell<GUI::CWidgetLayoutCell>(widget, attributes);
    // GetCurrentLightParent still names the enclosing light widget here, since PlaceNativeWidget
    // pushes the new widget only after this call.
    cell->SetLightWidgetAdapter(GetCurrentLightParent());
    if (size.followsWidget)
        FollowSize(m_skinUI, widget, *cell);
    return PlaceWidgetCell(std::move(cell), attributes, size);
}

bool CSkinUIElementsHandler::MakeLightWidgetLayoutCell(GUI::ILightWidget& widget, const Attributes& attributes,
                                                       const SWidgetSize& size) {
    auto cell = MakeCell<GUI::CLightWidgetLayoutCell>(widget, attributes);
    // A light widget's size is that of its graphics.
    if (size.followsWidget)
        FollowSize(m_skinUI, widget.GetGraphics(), *cell);
    return PlaceWidgetCell(std::move(cell), attributes, size);
}

bool CSkinUIElementsHandler::PlaceWidgetCell(std::unique_ptr<GUI::CBoundLayoutCell> newCell,
                                             const Attributes& attributes, const SWidgetSize& size) {
    using Cell = GUI::CBoundLayoutCell;
    // The reference is taken before the pointer is moved away, because the "visible" property
    // still needs the cell after PlaceLayoutCell has passed on its ownership.
    Cell& cell = *newCell;
    cell.SetAutoSize(size.autoWidth, size.autoHeight);
    // A given size is dropped only when both directions are automatic. With a size of 80 by 20 and
    // autoWidth alone set, the cell still gets the whole 80 by 20, as the height is needed.
    if (size.givenToCell && !(size.autoWidth && size.autoHeight))
        cell.SetExplicitSize(size.size);
    const bool read = ReadGroupLayoutAttributes(cell, attributes);
    // PlaceLayoutCell stands before read in the chain, so the cell is placed even if reading its
    // attributes failed; "visible" is published only if both succeeded.
    return PlaceLayoutCell(std::move(newCell), attributes) && read &&
           m_modelFactory.PublishProperty(attributes, "visible", SwitchProperty(cell.GetWidgetVisible(), "Hide;Show"),
                                          &cell, &Cell::GetWidgetVisible, &Cell::SetWidgetVisible);
}

} // namespace Quarx::AppEngine
