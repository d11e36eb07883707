/*
 * Builds a table of controller settings from a model of parameters and links that lives exactly as
 * long as the controls. Each row's values edit one setting of the caller's; the head row's values
 * are linked to the same column of every row. While a row learns, two links copy the last
 * message's channel and controller number into it, and a further link lets only one row learn at a
 * time. The model is made before the first control and released after the last.
 */
#include "plugin-gui/settings/MIDICCSettingsPane.h"

#include "audio/control/MIDICCMessage.h"
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/objects/CaptureParam.h"
#include "widgets/forms/Switches.h"
#include "widgets/midi/CCSettingParams.h"
#include "widgets/midi/CCSettingsTable.h"

#include <optional>

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::GUIWidgets;
using namespace DataModel::Objects;
using DataModel::CConstParamWrapper;

constexpr int kSpacing = 15;
constexpr int kGapRowHeight = 5;
constexpr int kHorizontalLineScroll = 5;
constexpr int kVerticalLineScroll = 20;

// Whatever the sources hold, the result is 0, which a learn switch takes as off.
double ZeroMux(std::span<const double>) {
    return 0;
}

/// A value that is written to its link's targets when it changes, and at no other time.
struct SMasterValue {
    explicit SMasterValue(const IConstParamInfo& info) : value(info) {
        // Set before the link is enabled, so that neither enabling it nor adding a row pushes the
        // initial value over the caller's settings.
        link.SetModifyOnly(true);
        link.AddSource(&value);
        link.Enable(true);
    }

    // Declared before the link, which keeps its address, so the link is destroyed first.
    CCaptureParam value;
    CMultipleCaptureParamLink link;
};

/// One parameter's values. While `learn` is on, its channel and number are those of the last message.
struct SRow {
    SRow(IMIDICCSetting& setting, const IConstParamInfo& info, bool isOutput, CConstParamWrapper& lastChannel,
         CConstParamWrapper& lastController)
        : params(setting, info, isOutput), channelLink(&lastChannel, &params.channel),
          numberLink(&lastController, &params.number) {
        // The learn switch does not copy anything itself: it sets these two parameters, and each
        // of them switches one of the links from the last message on or off.
        learn.link.AddTarget(&learnsChannel);
        learn.link.AddTarget(&learnsNumber);
    }

    SCCSettingParams params;
    CCaptureParamLink channelLink;
    CCaptureParamLink numberLink;
    CSwitchParam learnsChannel{channelLink};
    CSwitchParam learnsNumber{numberLink};
    SMasterValue learn{MakeSwitchInfo()};
};

} // namespace

struct CMIDICCSettingsPane::SModel {
    SModel(const IConstMIDICCMessage& lastMessage, bool isOutput)
        : lastChannel(&lastMessage, &IConstMIDICCMessage::GetChannel, &lastMessage.GetChangeEvent()),
          lastController(&lastMessage, &IConstMIDICCMessage::GetController, &lastMessage.GetChangeEvent()),
          allChannels(MakeChannelInfo(isOutput)) {
        // The wrappers get the same kind of info as the row values that they are linked to, so
        // both sides count in the same range.
        lastChannel.GetInfo().CopyFrom(MakeChannelInfo(isOutput));
        lastController.GetInfo().CopyFrom(MakeControllerInfo(0));
        exclusiveLearn.SetModifyOnly(true);
        exclusiveLearn.SetMuxFunction(ZeroMux);
        exclusiveLearn.Enable(true);
    }

    SRow& AddRow(IMIDICCSetting& setting, const IConstParamInfo& info, bool isOutput) {
        // The links keep addresses of members of the row. A deque leaves its elements in place
        // when it grows at the end; a vector would move them and break the links of earlier rows.
        SRow& row = rows.emplace_back(setting, info, isOutput, lastChannel, lastController);
        allAutomation.link.AddTarget(&row.params.automationEnabled);
        allMIDI.link.AddTarget(&row.params.midiEnabled);
        allChannels.link.AddTarget(&row.params.channel);
        allCurves.link.AddTarget(&row.params.curve);
        // Each learn value is both source and target. With row 2 learning, switching row 5 on
        // makes the link write 0 to the others: row 2 stops and row 5, the source, keeps its 1.
        // Switching a row off writes 0 as well, which changes nothing in rows that are off
        // already.
        exclusiveLearn.AddSource(&row.learn.value);
        exclusiveLearn.AddTarget(&row.learn.value);
        return row;
    }

    CConstParamWrapper lastChannel;
    CConstParamWrapper lastController;
    std::deque<SRow> rows;
    // The common values and the exclusive link come after the rows, so they are destroyed first
    // and never point at a row that is gone.
    SMasterValue allAutomation{MakeSwitchInfo()};
    SMasterValue allMIDI{MakeSwitchInfo()};
    SMasterValue allChannels;
    SMasterValue allCurves{MakeResponseInfo()};
    /// A link spares the source that changed, so this one switches all other rows off.
    CMultipleCaptureParamLink exclusiveLearn;
    std::optional<COverrideSwitch> useGlobal;
};

CMIDICCSettingsPane::CMIDICCSettingsPane(const IConstMIDICCMessage& lastMessage, SControlledParams controlled,
                                         bool isOutput)
    : CFormPane(kSpacing), m_lastMessage(lastMessage), m_controlled(std::move(controlled)), m_isOutput(isOutput) {
    SetHorizontalLineScroll(kHorizontalLineScroll);
    SetVerticalLineScroll(kVerticalLineScroll);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane() {
    // Has to run here: the base class's destructor would come only after `m_model` is gone, with
    // controls still bound to it.
    CMIDICCSettingsPane::ClearContent();
}

void CMIDICCSettingsPane::BuildContent(Layout::IGroupLayoutCell& column) {
    // Both the model and its switch have to be there before the table, whose controls are passed
    // to `BindEnableToUseGlobal` as they are made.
    m_model = std::make_unique<SModel>(m_lastMessage, m_isOutput);
    if (m_controlled.useGlobal)
        m_model->useGlobal.emplace(*m_controlled.useGlobal).AddTo(GetForm(), column, "Use global setting");

    CCCSettingsTable table(GetForm(), column, m_isOutput, [this](auto& control) { BindEnableToUseGlobal(control); });
    AddHeadRows(table);
    // Parameters and settings are matched by index, and the shorter list decides: 12 parameters
    // with 8 settings give 8 rows.
    const int count = std::min(m_controlled.settings.GetCount(), static_cast<int>(m_controlled.params.size()));
    for (int index = 0; index < count; ++index)
        AddParameterRow(table, index);

    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
}

void CMIDICCSettingsPane::ClearContent() {
    // The reverse of building: first the controls, then the values they are bound to.
    CFormPane::ClearContent();
    m_model.reset();
}

void CMIDICCSettingsPane::StartRow(CCCSettingsTable& table, const char* title, const Graphics::IFont& font,
                                   const Layout::CLayoutOptions& options) {
    table.GetCell().AddRow();
    GetForm().AddLabel(table.GetCell(), title, &font, options);
    AddEmptyCells(table.GetCell());
}

void CMIDICCSettingsPane::AddHeadRows(CCCSettingsTable& table) {
    StartRow(table, "Parameter Name", table.GetBoldFont(), AlignedTo(Core::Align::kTop));
    table.AddHeads();
    table.GetCell().AddRow();

    Graphics::CSharedFont italic = table.GetBoldFont();
    italic.SetItalic(true);
    StartRow(table, "All Parameters ", italic, AlignedTo(Core::Align::kLeft));
    // These values only write to the rows. Editing a single row does not change them, so they do
    // not tell what the rows hold.
    table.AddCommonValues(m_model->allAutomation.value, m_model->allMIDI.value, m_model->allChannels.value,
                          m_model->allCurves.value);
    table.GetCell().AddRow({.height = kGapRowHeight});
}

void CMIDICCSettingsPane::AddParameterRow(CCCSettingsTable& table, int index) {
    const IConstParamInfo& info = *m_controlled.params[static_cast<size_t>(index)];
    SRow& row = m_model->AddRow(m_controlled.settings[index], info, m_isOutput);
    StartRow(table, info.GetName(), table.GetNormalFont(), AlignedTo(Core::Align::kLeft));
    table.AddSetting(row.params, row.learn.value);
}

void CMIDICCSettingsPane::BindEnableToUseGlobal(Core::IEnable& control) {
    if (m_model->useGlobal)
        m_model->useGlobal->Override(control);
}

} // namespace Quarx::Audio::Plugin
