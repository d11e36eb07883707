/*
 * Turns layout elements into group cells and tables and places them through the handler. Columns,
 * rows, stacks and cells share one builder and differ only in where the direction comes from. A
 * table leaves a pointer to itself in the handler's state, and the row elements inside it find
 * their table there, so a row has to come after the start of its table.
 */
#include "SkinEngine/ui/CellMetrics.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "gui/layout/TableLayoutCell.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace Layout;

namespace {

// The two directions are judged apart: with a width of 200 and no height, the width is explicit
// and the height is automatic.
void ReadCellSize(CBaseGroupLayoutCell& cell, const SkinAttributes& attributes) {
    const Core::C2DSize size(GetIntAttribute(attributes, "width", kNotGiven),
                             GetIntAttribute(attributes, "height", kNotGiven));
    cell.SetAutoSize(size.width == kNotGiven, size.height == kNotGiven);
    cell.SetExplicitSize(size);
}

bool BeginGroupLayout(CSkinUIElementsHandler& handler, const SkinAttributes& attributes, ELayoutType type) {
    const SCellMetrics metrics(attributes);
    auto cell = std::make_unique<CGroupLayoutCell>(ReadWidgetSize(attributes).size, metrics.hMargin, metrics.vMargin,
                                                   metrics.spacing, type);
    const bool read = handler.ReadGroupLayoutAttributes(*cell, attributes);
    ReadCellSize(*cell, attributes);
    return handler.PlaceLayoutCell(std::move(cell), attributes) && read;
}

// Fixes the direction at compile time, so that each row of the table below can hold a plain
// function.
template <ELayoutType kType>
bool BeginGroup(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    return BeginGroupLayout(handler, attributes, kType);
}

bool BeginCell(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    // The metrics are read here for the direction alone; `BeginGroupLayout` reads them again for
    // margins and spacing.
    return BeginGroupLayout(handler, attributes, SCellMetrics(attributes).type);
}

bool BeginTable(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    const SCellMetrics metrics(attributes);
    // Either spacing falls back to the common one: with a common spacing of 4 and an `h_spacing`
    // of 10, the table gets 10 and 4.
    auto table = std::make_unique<CTableLayoutCell>(Core::C2DSize(), metrics.hMargin, metrics.vMargin,
                                                    ReadOptionalInt(attributes, "h_spacing").value_or(metrics.spacing),
                                                    ReadOptionalInt(attributes, "v_spacing").value_or(metrics.spacing));
    // Stored while the table is still owned here, since `table` is null after the move below.
    handler.GetState().table = table.get();
    handler.ReadLayoutCellAttributes(*table, attributes);
    ReadCellSize(*table, attributes);
    return handler.PlaceLayoutCell(std::move(table), attributes);
}

bool BeginTableRow(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    CTableLayoutCell* table = handler.GetState().table;
    if (!table)
        return handler.Report().Error("Cannot TABLE_ROW element outside a TABLE element.");

    CTableRowOptions options;
    // A percentage is tried first and sets only `relativeHeight`; any other height goes to
    // `height`, which is `kNotGiven` when the attribute is missing.
    if (const std::optional<float> share = ReadPercentage(attributes, "height"))
        options.relativeHeight = *share;
    else
        options.height = GetIntAttribute(attributes, "height", kNotGiven);
    options.flex = GetFloatAttribute(attributes, "flex", 0);
    ITableLayoutRow* row = table->AddRow(options);
    // Only rows of the base state's table are made known to the skin UI; those of a table nested
    // in the skin fail this test.
    if (table == handler.GetBaseState().table)
        handler.GetSkinUI().AddTableRow(*row);
    return true;
}

constexpr SUIElement kElements[] = {
    {"COLUMN", BeginGroup<kVertical>},
    {"ROW", BeginGroup<kHorizontal>},
    {"LAYER_STACK", BeginGroup<kStack>},
    {"CELL", BeginCell},
    {"TABLE", BeginTable},
    {"TABLE_ROW", BeginTableRow},
};

} // namespace

UIElements GetLayoutElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
