/*
 * Fills a table layout with heads and rows of controls bound to parameters. The caller starts each
 * row on the cell, and the Add methods then append cells from left to right. Heads, settings and
 * common values must therefore agree on the number and order of columns, including the empty ones.
 * The output flag adds the automation column and mirrors the names of the curves.
 */
#include "widgets/midi/CCSettingsTable.h"

#include "datamodel/info/ResponseCurve.h"
#include "graphics/resources/Cursor.h"
#include "gui/macos/CocoaUtilities.h"
#include "widgets/controls/Knobs.h"
#include "widgets/forms/Form.h"
#include "widgets/midi/CCSettingParams.h"
#include "widgets/native/GUISysParamWidgets.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::kCurveCount;

constexpr int kColumnSpacing = 10;
constexpr int kRowSpacing = 5;
/// The empty columns that set the response apart from the controller.
constexpr int kGapColumns = 2;
constexpr int kFontHeight = 14;
constexpr int kBoldWeight = 700;

constexpr Core::C2DSize kNumberBoxSize(30, 20);
constexpr Core::C2DSize kLearnButtonSize(60, 25);
constexpr Core::C2DSize kResponseListSize(72, 22);
constexpr int kLimitTextWidth = 70;
constexpr int kLimitPixelRange = 100;
const Graphics::CRGBColor kDisabledTextColor(146, 149, 149);

} // namespace

CCCSettingsTable::CCCSettingsTable(CForm& form, Layout::IGroupLayoutCell& parent, bool isOutput,
                                   std::function<void(Core::IEnable&)> onControl)
    : m_form(form), m_table(*new Layout::CTableLayoutCell(0, 0, 0, 0, kColumnSpacing, kRowSpacing)),
      m_isOutput(isOutput), m_onControl(std::move(onControl)) {
    // The table joins the parent's layout while still empty; rows added later go into the same
    // cell.
    parent.AddCell(&m_table, {}, true);
    m_normalFont.SetHeight(kFontHeight);
    m_boldFont.SetHeight(kFontHeight);
    m_boldFont.SetWeight(kBoldWeight);
}

template <class Control, class... Arguments>
Control& CCCSettingsTable::AddControl(Arguments... arguments) {
    // The arguments are taken by value, so parameters are passed as pointers to refer to the
    // caller's objects.
    auto& control = m_form.Add<Control>(m_table, {}, arguments...);
    // The callback runs before the calling method sets font, text or size, so it sees the control
    // unconfigured.
    if (m_onControl)
        m_onControl(control);
    return control;
}

void CCCSettingsTable::AddHeads() {
    if (m_isOutput)
        AddHead("Enable", "Autom.", m_boldFont);
    AddHead("Enable", "MIDI", m_boldFont);
    // These ranges are plain text and must be kept in step with MakeChannelInfo and
    // MakeControllerInfo.
    AddHead("Channel", m_isOutput ? "(1-16)" : "(0-16)", m_normalFont);
    AddHead("CC", "(0-127)", m_normalFont);
    // The extra cell stands over the Learn buttons, which have no head. An input thus has 3 heads,
    // 3 empty cells and 3 more heads, 9 columns in all; an output has 10.
    AddEmptyCells(m_table, 1 + kGapColumns);
    for (const char* secondLine : {"Response", "Min", "Max"})
        AddHead("Control", secondLine, m_boldFont);
}

void CCCSettingsTable::AddHead(const char* firstLine, const char* secondLine, const Graphics::IFont& secondFont) {
    // Both lines share one group, so a head takes up a single column.
    auto& head = AddGroup(m_table, Layout::kVertical, 0, AlignedTo(Core::Align::kTop));
    m_form.AddLabel(head, firstLine, &m_boldFont);
    m_form.AddLabel(head, secondLine, &secondFont);
}

void CCCSettingsTable::AddSetting(SCCSettingParams& setting, Param& learn) {
    AddSwitchesAndChannel(setting.automationEnabled, setting.midiEnabled, setting.channel);
    AddNumberBox(setting.number);
    AddLearnButton(learn);
    // The Learn button has filled its own column, so only the gap remains, one cell less than in
    // the heads.
    AddEmptyCells(m_table, kGapColumns);
    AddResponseList(setting.curve);
    AddLimitText(setting.min);
    AddLimitText(setting.max);
}

void CCCSettingsTable::AddCommonValues(Param& automation, Param& midi, Param& channel, Param& curve) {
    AddSwitchesAndChannel(automation, midi, channel);
    // Number and Learn make no sense for many settings at once, so their two columns are left
    // empty along with the gap. That puts the curve under its head; the Min and Max columns get no
    // cells.
    AddEmptyCells(m_table, 2 + kGapColumns);
    AddResponseList(curve);
}

void CCCSettingsTable::AddSwitchesAndChannel(Param& automation, Param& midi, Param& channel) {
    if (m_isOutput)
        AddControl<CGUISysParamCheckBox>(&automation);
    AddControl<CGUISysParamCheckBox>(&midi);
    AddNumberBox(channel);
}

void CCCSettingsTable::AddNumberBox(Param& param) {
    auto& box = AddControl<CGUISysParamTextEditBox>(&param);
    // Channels and controller numbers are integers, so no decimals are shown.
    box.GetControl().GetConverter().SetFormat("%.0f");
    box.GetControl().GetConverter().SetTemplate("{value}");
    box.SetFont(m_normalFont);
    box.SetSize(kNumberBoxSize);
}

void CCCSettingsTable::AddLearnButton(Param& param) {
    auto& button = AddControl<CGUISysParamCheckBox>(&param);
    // Learning is a state that is on or off, so a check box carries it and only looks like a
    // button.
    button.SetPushButtonStyle(true);
    button.SetText("Learn");
    button.SetSize(kLearnButtonSize);
}

/// An output applies the inverse of its curve, which is the one at the mirrored place in the list.
void CCCSettingsTable::AddResponseList(Param& param) {
    auto& list = AddControl<CGUISysParamDropDownList>(&param);
    // Only the names are mirrored; the parameter is bound as it is. With five curves, entry 1 of
    // an output would show the name of curve 3.
    for (int curve = 0; curve < kCurveCount; ++curve)
        list.AddItem(DataModel::GetResponseCurve(m_isOutput ? kCurveCount - 1 - curve : curve).speedName);
    list.SetFont(m_normalFont);
    list.SetSize(kResponseListSize);
    list.Invalidate();
}

void CCCSettingsTable::AddLimitText(Param& param) {
    auto& text = AddControl<CGUIParamTextControl>(&param, false);
    auto& converter = text.GetTextViewer().GetConverter();
    // The first character tells whether there is a unit; without one, the template also drops the
    // space before it.
    converter.SetTemplate(*param.GetInfo().GetUnit() ? "{text_value} {unit}" : "{text_value}");
    converter.SetUseSIPrefix(true);

    Graphics::CTextDrawer& drawer = text.GetTextDrawer();
    const Graphics::CRGBColor systemColor = GUI::OSXGUIUtils::GetSystemColor(GUI::OSXGUIUtils::kSystemColorText);
    // Every look needs its colour, as they all start black. Setting the colour on the drawer
    // instead would last only until the look changes.
    for (int look = 0; look < PushableWidget::kStateCount; ++look)
        text.GetGraphics().SetStateTextColor(look,
                                             look == PushableWidget::kDisabled ? kDisabledTextColor : systemColor);
    drawer.SetFont(m_normalFont);
    drawer.SetTextFormat({.horizontalAlignment = Core::Align::kRight});
    drawer.SetAutoSize(false, true);
    // The height is read after the font and automatic sizing are set, and only the width is
    // replaced.
    text.SetSize({kLimitTextWidth, text.GetSize().height});

    text.SetPixelRange(kLimitPixelRange);
    // The temporary pointer frees the cursor at the end of this statement, after SetCursor has
    // returned.
    text.SetCursor(std::unique_ptr<GUI::ICursor>(GUI::CCursor::CreateSystemCursor(GUI::kCursorSizeVertical)).get());
}

} // namespace Quarx::Audio::Plugin
