/*
 * Shows a modal window in which the user sets how many inputs and outputs a processor gets and
 * which channel each leads to. One class serves both directions, with a table of texts and member
 * pointers telling them apart. The lists write to the map when their selection changes, so the map
 * changes while the window is still open. OnCreate builds the controls and cells and hides the
 * rows beyond the chosen count; OnClose takes them down again.
 */
#include "plugin-gui/io/AudioPluginIOWindow.h"

#include "audio/AudioProcessor.h"
#include "audio/layout/ProcessInfo.h"
#include "audio/layout/ProcessorIOMap.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "gui/light/TextLightWidget.h"
#include "widgets/native/GUISysParamWidgets.h"

namespace Quarx::Audio::PluginHost {
namespace {

using namespace DataModel::GUIWidgets;
using DSP::CProcessorIOMap;
using GUI::Widgets::CDropDownList;
using Layout::IGroupLayoutCell;

constexpr int kHorizontalMargin = 15;
constexpr int kVerticalMargin = 10;
constexpr int kSpacing = 4;
constexpr int kGapAboveChannels = 8;
constexpr int kGapAboveButtons = 4;
constexpr int kCountLabelWidth = 120;
constexpr int kCountListWidth = 140;
constexpr int kChannelRowWidth = 140;
constexpr int kChannelRowSpacing = 1;
/// Taller lists of channels wrap into further columns.
constexpr Core::C2DSize kChannelRowsMaxSize(-1, 420);

/// The count that leaves it to the processor, and the channel that leads nowhere. Each is its list's first item.
constexpr int kAutomatic = -1;
constexpr int kNoChannel = -1;

/// What tells the inputs from the outputs.
struct SDirection {
    const char* countLabel;
    const char* title;
    const char* noun;
    const DSP::IChannelInfos& (DSP::IIOConfiguration::*getChannels)() const;
    int (CProcessorIOMap::*getCount)() const;
    void (CProcessorIOMap::*setCount)(int);
    // Takes a row's index and answers a channel counted from 0, or kNoChannel.
    int (CProcessorIOMap::*getMapping)(int) const;
    void (CProcessorIOMap::*setMapping)(int, int);
};

constexpr SDirection kInputs{"Audio Inputs:",
                             "Input Channels",
                             "Input",
                             &DSP::IIOConfiguration::GetInputs,
                             &CProcessorIOMap::GetInputsCount,
                             &CProcessorIOMap::SetInputsCount,
                             &CProcessorIOMap::GetInputMapping,
                             &CProcessorIOMap::SetInputMapping};
constexpr SDirection kOutputs{"Audio Outputs:",
                              "Output Channels",
                              "Output",
                              &DSP::IIOConfiguration::GetOutputs,
                              &CProcessorIOMap::GetOutputsCount,
                              &CProcessorIOMap::SetOutputsCount,
                              &CProcessorIOMap::GetOutputMapping,
                              &CProcessorIOMap::SetOutputMapping};

// An empty group has no content to take a height from, so automatic sizing is turned off and the
// height is given outright.
void AddGap(IGroupLayoutCell& column, int height) {
    auto& gap = AddGroup(column, Layout::kVertical, 0);
    gap.SetAutoSize(false, false);
    gap.SetExplicitSize({0, height});
}

} // namespace

/// The controls for the inputs or for the outputs. They are the form's, and the cells are the layout's.
class CAudioPluginIOWindow::CSide {
public:
    CSide(const SDirection& direction, CProcessorIOMap& map, const Plugin::IAudioProcessor& processor, int offered);

    void AddCountRow(CForm& form, IGroupLayoutCell& column);
    void AddChannelColumn(CForm& form, IGroupLayoutCell& columns);
    void UpdateChannelRows();
    void ForgetContent();

private:
    struct SChannelRow {
        // Holds the number label as well as the list, so hiding it hides the whole row.
        Layout::ILayoutCell& cell;
        CDropDownList& list;
        Core::CConnection selected;
    };

    int GetCount() const { return (m_map.*m_direction.getCount)(); }
    int CountChannels(const DSP::IIOConfiguration& layout) const {
        return (layout.*m_direction.getChannels)().GetCount();
    }
    void FillCountList(CGUISysParamDropDownList& list) const;
    void AddChannelRow(CForm& form, IGroupLayoutCell& rows, int index);

    const SDirection& m_direction;
    CProcessorIOMap& m_map;
    const Plugin::IAudioProcessor& m_processor;
    // How many channels a row can choose from, named "Channel 1" up to this number.
    const int m_offered;
    // Taken from the process info: the top of the count list and the number of rows made.
    const int m_maxCount;
    DataModel::CParamWrapper m_count;
    // Null until AddChannelColumn and after ForgetContent.
    Layout::ILayoutCell* m_titleCell = nullptr;
    std::vector<SChannelRow> m_rows;
    Core::CConnection m_countChanged;
};

CAudioPluginIOWindow::CSide::CSide(const SDirection& direction, CProcessorIOMap& map,
                                   const Plugin::IAudioProcessor& processor, int offered)
    : m_direction(direction), m_map(map), m_processor(processor), m_offered(offered),
      m_maxCount(CountChannels(processor.GetProcessInfo())), m_count(&map, direction.getCount, direction.setCount) {
    using namespace DataModel::Objects;
    // The range begins at kAutomatic, so list item 0 stands for -1 and item n for n - 1. With a
    // maximum of 2 there are four values, -1 to 2, and FillCountList has to add four items in that
    // order.
    m_count.GetInfo().CopyFrom(CParamInfo(kParamTypeInteger, kAutomatic, m_maxCount, kAutomatic));
}

void CAudioPluginIOWindow::CSide::AddCountRow(CForm& form, IGroupLayoutCell& column) {
    auto& row = AddGroup(column, Layout::kHorizontal, 0);
    auto& label = form.AddLabel(row, m_direction.countLabel);
    label.GetGraphics().SetTextFormat({.horizontalAlignment = Core::Align::kLeft});
    label.GetGraphics().SetAutoSize(false, true);
    label.SetSize({kCountLabelWidth, label.GetSize().height});

    auto& list = form.Add<CGUISysParamDropDownList>(row, {}, &m_count);
    list.SetSize({kCountListWidth, list.GetSize().height});
    FillCountList(list);
}

void CAudioPluginIOWindow::CSide::FillCountList(CGUISysParamDropDownList& list) const {
    Core::CCharString item = "Automatic";
    // The processor's present channel count is shown when the automatic choice is in force, as in
    // "Automatic (2)". The text is made once, with the list, and stays as it is when the user
    // picks another count.
    if (GetCount() == kAutomatic)
        item.Format("Automatic (%d)", CountChannels(m_processor.GetIOConfiguration()));
    list.AddItem(item);
    for (int count = 0; count <= m_maxCount; ++count) {
        item.Format("%d %s%s", count, m_direction.noun, count == 1 ? "" : "s");
        list.AddItem(item);
    }
    list.Invalidate();
}

void CAudioPluginIOWindow::CSide::AddChannelColumn(CForm& form, IGroupLayoutCell& columns) {
    auto& column = AddGroup(columns, Layout::kVertical, 0, AlignedTo(Core::Align::kTop));
    auto& title = AddGroup(column, Layout::kVertical, 0);
    form.AddLabel(title, m_direction.title);
    m_titleCell = &title;

    auto& rows = AddGroup(column, Layout::kVertical, 0);
    rows.SetHMargin(kSpacing);
    rows.SetVMargin(kSpacing);
    rows.SetReflow(true);
    rows.SetMaxSize(kChannelRowsMaxSize);
    // Rows are made for the processor's maximum at the start; a new count shows or hides them and
    // creates none.
    for (int index = 0; index < m_maxCount; ++index)
        AddChannelRow(form, rows, index);

    // Connected last, since the handler needs the title cell and the rows.
    m_countChanged = {m_count.GetValueChangedEvent(), [this] { UpdateChannelRows(); }};
}

void CAudioPluginIOWindow::CSide::AddChannelRow(CForm& form, IGroupLayoutCell& rows, int index) {
    auto& row = AddGroup(rows, Layout::kHorizontal, kChannelRowSpacing);
    row.SetAutoWidth(false);
    row.SetExplicitSize({kChannelRowWidth, 0});
    Core::CCharString text;
    text.Format("%02d.", index + 1);
    form.AddLabel(row, text);

    Layout::CLayoutOptions restOfRow;
    restOfRow.SetFlex(1);
    auto& list = form.Add<CDropDownList>(row, restOfRow);
    list.AddItem("None");
    for (int channel = 1; channel <= m_offered; ++channel) {
        text.Format("Channel %d", channel);
        list.AddItem(text);
    }

    // Item 0 is "None", so adding kNoChannel turns an item into a channel: item 0 stores -1 and
    // item 3, "Channel 3", stores 2.
    const auto store = [this, &list, index] {
        (m_map.*m_direction.setMapping)(index, list.GetSelectedIndex() + kNoChannel);
    };
    m_rows.push_back({row, list, {list.GetSelectionChangedEvent(), store}});
}

/// A channel that is not on offer shows as none, and stays in the map.
void CAudioPluginIOWindow::CSide::UpdateChannelRows() {
    // An automatic count is -1, so it hides the title and the rows just as a count of 0 does.
    m_titleCell->SetVisible(GetCount() > 0);
    for (int index = 0; const SChannelRow& row : m_rows) {
        const int channel = (m_map.*m_direction.getMapping)(index);
        // The reverse of what the row's handler stores: with 4 channels offered, channel 2 selects
        // item 3, while channel 5 or -1 selects item 0.
        row.list.SelectItem(channel >= 0 && channel < m_offered ? channel - kNoChannel : 0);
        row.cell.SetVisible(index++ < GetCount());
    }
}

void CAudioPluginIOWindow::CSide::ForgetContent() {
    m_countChanged.Disconnect();
    m_titleCell = nullptr;
    m_rows.clear();
}

// Neither pointer may be null. The sides keep references to both objects, which therefore have to
// outlive the window.
CAudioPluginIOWindow::CAudioPluginIOWindow(CProcessorIOMap* map, const Plugin::IAudioProcessor* processor,
                                           int inputChannelsOffered, int outputChannelsOffered)
    : m_sides{std::make_unique<CSide>(kInputs, *map, *processor, inputChannelsOffered),
              std::make_unique<CSide>(kOutputs, *map, *processor, outputChannelsOffered)} {
}

// Defined where CSide is complete, as the unique_ptrs need in order to delete the sides.
CAudioPluginIOWindow::~CAudioPluginIOWindow() = default;

bool CAudioPluginIOWindow::Run(const GUI::IObject* parent) {
    // A parent that is itself a window supplies its own handle; another object supplies the window
    // it sits in, and without a parent there is no owner.
    const auto* parentWindow = dynamic_cast<const GUI::IWindow*>(parent);
    Show(false);
    if (!Create(parentWindow ? parentWindow->GetNativeWindow() : parent ? parent->GetParentNativeWindow() : nullptr))
        return false;
    Center();
    Show(true);
    UpdateZOrder();
    return DoModal();
}

bool CAudioPluginIOWindow::OnCreate(const GUI::IWindowCreateEvent& event) {
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContentWidget();
    if (!content || !m_form.CreateForWidget(*content))
        return true;

    // Two columns are nested: the outer one belongs to the content widget, the inner one arranges
    // the controls in the form. The inner one is released here because the outer takes it over.
    m_rootCell = MakeFittingColumn(*content, 0, 0, 0);
    auto* sheet = MakeFittingColumn(m_form, kHorizontalMargin, kVerticalMargin, kSpacing).release();
    m_rootCell->AddCell(sheet, {}, true);
    BuildContent(*sheet);

    // A cell takes its widget's size when it is first measured, which a hidden one never is.
    m_rootCell->Layout();
    for (const auto& side : m_sides)
        side->UpdateChannelRows();
    m_rootCell->Layout();
    m_rootCell->EnableLayout(true);
    return true;
}

// The sides are walked twice, so that both count rows stand above the channel columns, which lie
// side by side.
void CAudioPluginIOWindow::BuildContent(IGroupLayoutCell& column) {
    for (const auto& side : m_sides)
        side->AddCountRow(m_form, column);
    AddGap(column, kGapAboveChannels);

    auto& columns = AddGroup(column, Layout::kHorizontal, kSpacing);
    columns.SetInternalAlign(Core::Align::kHCenter, Core::Align::kVCenter);
    for (const auto& side : m_sides)
        side->AddChannelColumn(m_form, columns);
    AddGap(column, kGapAboveButtons);

    AddButtons(column, m_form, 0);
    MakeOkTheDefault();
}

void CAudioPluginIOWindow::OnClose(const GUI::IEvent& event) {
    CWidgetEventsTarget::OnClose(event);
    ClearContent();
}

// The order matters: connections and references to the controls go first, then the cells, and last
// the form's widgets that they refer to.
void CAudioPluginIOWindow::ClearContent() {
    for (const auto& side : m_sides)
        side->ForgetContent();
    m_rootCell.reset();
    m_form.Clear();
}

} // namespace Quarx::Audio::PluginHost
