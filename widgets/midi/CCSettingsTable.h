#pragma once

#include "datamodel/CaptureObject.h"
#include "foundation/core/Enable.h"
#include "graphics/fonts/SharedFont.h"
#include "gui/layout/TableLayoutCell.h"

#include <functional>

namespace Quarx::DataModel::GUIWidgets {
class CForm;
}

namespace Quarx::Audio::Plugin {

struct SCCSettingParams;

/// Builds a table of controller settings on a form, row by row. Each `Add` continues the last row, so the caller may
/// put columns of its own in front. The controls stay with the form, and their parameters must outlive them.
class CCCSettingsTable {
public:
    using Param = DataModel::ICaptureParam;

    /// The table becomes a cell of the parent. `onControl` may be empty; it is told of each control that is made.
    CCCSettingsTable(DataModel::GUIWidgets::CForm& form, Layout::IGroupLayoutCell& parent, bool isOutput,
                     std::function<void(Core::IEnable&)> onControl = {});

    Layout::CTableLayoutCell& GetCell() { return m_table; }
    const Graphics::CSharedFont& GetNormalFont() const { return m_normalFont; }
    const Graphics::CSharedFont& GetBoldFont() const { return m_boldFont; }

    /// Only outputs have the automation column.
    void AddHeads();
    void AddSetting(SCCSettingParams& setting, Param& learn);
    /// Just the columns in which one value can make sense for many settings.
    void AddCommonValues(Param& automation, Param& midi, Param& channel, Param& curve);

private:
    template <class Control, class... Arguments>
    Control& AddControl(Arguments... arguments);

    void AddHead(const char* firstLine, const char* secondLine, const Graphics::IFont& secondFont);
    void AddSwitchesAndChannel(Param& automation, Param& midi, Param& channel);
    void AddNumberBox(Param& param);
    void AddLearnButton(Param& param);
    void AddResponseList(Param& param);
    void AddLimitText(Param& param);

    DataModel::GUIWidgets::CForm& m_form;
    Layout::CTableLayoutCell& m_table;
    bool m_isOutput;
    std::function<void(Core::IEnable&)> m_onControl;
    Graphics::CSharedFont m_normalFont = Graphics::GetDefaultSharedFont();
    Graphics::CSharedFont m_boldFont = Graphics::GetDefaultSharedFont();
};

} // namespace Quarx::Audio::Plugin
