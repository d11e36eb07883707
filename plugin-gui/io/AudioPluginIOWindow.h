#pragma once

#include "widgets/forms/Form.h"
#include "widgets/forms/OkCancelWindow.h"

#include <array>

namespace Quarx::Audio::DSP {
class CProcessorIOMap;
}

namespace Quarx::Audio::Plugin {
class IAudioProcessor;
}

namespace Quarx::Audio::PluginHost {

/// [main] The window in which the user gives a hosted plug-in its numbers of inputs and outputs, and ties each to a
/// channel of its host. It edits the map at once, so give it a copy and apply that when `Run` answers true.
class CAudioPluginIOWindow : public DataModel::GUIWidgets::COkCancelWindow {
public:
    /// The map and the processor are borrowed. The numbers say how many of the host's channels each side is offered.
    CAudioPluginIOWindow(DSP::CProcessorIOMap* map, const Plugin::IAudioProcessor* processor, int inputChannelsOffered,
                         int outputChannelsOffered);
    ~CAudioPluginIOWindow() override;

    /// Opens the window, under the title that was set, and returns when it has closed: true for "Ok". The parent may
    /// be null.
    bool Run(const GUI::IObject* parent);

    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;

private:
    class CSide;

    void BuildContent(Layout::IGroupLayoutCell& column);
    void ClearContent();

    /// The inputs, then the outputs.
    std::array<std::unique_ptr<CSide>, 2> m_sides;
    DataModel::GUIWidgets::CForm m_form;
    std::unique_ptr<GUI::CWidgetLayoutCell> m_rootCell;
};

} // namespace Quarx::Audio::PluginHost
