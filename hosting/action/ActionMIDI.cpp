// The routes of MIDI between the host's ports and the slot: their submenus and the commands that change them.

#include "gui/menus/Menu.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/tables/MIDIRoutingTable.h"

#include <algorithm>
#include <array>

namespace Quarx::Audio::PluginHost {

using Connection = CMIDIRoutingTable::MIDIConnection;

namespace ActionDetail {

// Returns the item's index in the menu, which the callers need to set its check mark.
int AddItem(GUI::IMenu& menu, const char* title, std::function<void()> function) {
    return menu.AddActionItem(new DataModel::Objects::CAction(title, std::move(function)), true);
}

} // namespace ActionDetail

using namespace ActionDetail;

namespace {

constexpr int kChannels = 16;
constexpr auto kPort = CMIDIRoutingTable::kHostPort;
constexpr auto kSlot = CMIDIRoutingTable::kHostedPlugin;

/// Which routes touch the slot, as the menu shows them.
struct SRouteState {
    // Boils the table down to flags per port in one pass. Without a table the flags stay false,
    // and the menu then shows "None" as checked.
    SRouteState(const CMIDIRoutingTable* table, int slot, int inputs, int outputs)
        : inputUsed(inputs, false), inputChannels(inputs), outputUsed(outputs, false) {
        if (!table)
            return;
        for (const Connection& route : table->GetConnections()) {
            // A table may name ports beyond those that the attributes list, so the index is
            // checked before it is used: with two inputs, a route from port 5 is passed over.
            if (route.destinationType == kSlot && route.destinationIndex == slot && route.sourceIndex >= 0 &&
                route.sourceIndex < inputs) {
                inputUsed[route.sourceIndex] = true;
                anyInput = true;
                // A channel outside 0 to 16 sets no channel flag, but the port still counts as
                // used.
                if (route.channel >= 0 && route.channel <= kChannels)
                    inputChannels[route.sourceIndex][route.channel] = true;
            }
            if (route.sourceType == kSlot && route.sourceIndex == slot && route.destinationIndex >= 0 &&
                route.destinationIndex < outputs) {
                outputUsed[route.destinationIndex] = true;
                anyOutput = true;
            }
        }
    }

    std::vector<bool> inputUsed;
    // Index 0 stands for a route of all channels and 1 to 16 for single ones, hence 17 flags for
    // each port.
    std::vector<std::array<bool, kChannels + 1>> inputChannels;
    std::vector<bool> outputUsed;
    bool anyInput = false;
    bool anyOutput = false;
};

// An empty list gives true, as all_of does.
bool All(const std::vector<bool>& flags) {
    return std::ranges::all_of(flags, [](bool flag) { return flag; });
}

// A property value of another type gives a null table, which SRouteState accepts as no routes.
SRouteState GetRouteState(const DataModel::ICaptureCustomProperty& property, int slot,
                          const SLoadPluginAttributes& attributes) {
    return SRouteState(Runtime::QueryInterface<CMIDIRoutingTable>(&property.GetValue()), slot,
                       static_cast<int>(attributes.midiInputPorts.size()),
                       static_cast<int>(attributes.midiOutputPorts.size()));
}

} // namespace

// Needs the routing property, which is read without a check. The commands hold the action by
// reference, so it must outlive the menu, while port, channel and check state are copied from the
// loop.
void CLoadAudioPluginAction::CMenuBuilder::AddMIDIInput(GUI::IMenu& menu) const {
    CLoadAudioPluginAction& action = m_action;
    const SRouteState state =
        GetRouteState(*action.m_objects->routingProperty, action.m_propertyIndex, action.m_attributes);
    auto* submenu = new GUI::CMenu("MIDI Input");
    // In these commands, port -1 means every port and channel 0 all channels.
    const int none = AddItem(*submenu, "None", [&action] { action.DisconnectMIDIInput({-1, 0}); });
    submenu->SetItemChecked(none, !state.anyInput);
    const int all = AddItem(*submenu, "All Inputs", [&action] { action.ConnectMIDIInput({-1, 0}); });
    submenu->SetItemChecked(all, All(state.inputUsed));
    submenu->AddSeparator();

    const auto& ports = action.m_attributes.midiInputPorts;
    for (int port = 0; port < std::ssize(ports); ++port) {
        const auto& channels = state.inputChannels[port];
        auto* portMenu = new GUI::CMenu(ports[port]);
        const int portNone = AddItem(*portMenu, "None", [&action, port] { action.DisconnectMIDIInput({port, 0}); });
        portMenu->SetItemChecked(portNone, !state.inputUsed[port]);
        const int allChannels = AddItem(*portMenu, "All Channels", [&action, port] {
            action.ConnectMIDIInput({port, 0});
        });
        // Checked only for a route of all channels. A route of channel 3 alone checks "Channel 3"
        // and the port's own item, but not this one.
        portMenu->SetItemChecked(allChannels, channels[0]);
        portMenu->AddSeparator();
        for (int channel = 1; channel <= kChannels; ++channel) {
            // Taken when the menu is built, so that a click reverses the state which the user saw.
            const bool routed = channels[channel];
            const Core::CCharString title = Core::CCharString("Channel ") + Core::IntToString(channel);
            const int item = AddItem(*portMenu, title, [&action, port, channel, routed] {
                if (routed)
                    action.DisconnectMIDIInput({port, channel});
                else
                    action.ConnectMIDIInput({port, channel});
            });
            portMenu->SetItemChecked(item, routed);
        }
        const int portItem = submenu->AddSubMenu(portMenu, true);
        submenu->SetItemChecked(portItem, state.inputUsed[port]);
    }
    const int item = menu.AddSubMenu(submenu, true);
    menu.SetItemChecked(item, state.anyInput);
}

// Works like the input menu but without a level for channels: a click on a port connects it or, if
// it was checked, disconnects it.
void CLoadAudioPluginAction::CMenuBuilder::AddMIDIOutput(GUI::IMenu& menu) const {
    CLoadAudioPluginAction& action = m_action;
    const SRouteState state =
        GetRouteState(*action.m_objects->routingProperty, action.m_propertyIndex, action.m_attributes);
    auto* submenu = new GUI::CMenu("MIDI Output");
    const int none = AddItem(*submenu, "None", [&action] { action.DisconnectMIDIOutput(-1); });
    submenu->SetItemChecked(none, !state.anyOutput);
    const int all = AddItem(*submenu, "All Outputs", [&action] { action.ConnectMIDIOutput(-1); });
    submenu->SetItemChecked(all, All(state.outputUsed));
    submenu->AddSeparator();

    const auto& ports = action.m_attributes.midiOutputPorts;
    for (int port = 0; port < std::ssize(ports); ++port) {
        const bool routed = state.outputUsed[port];
        const int item = AddItem(*submenu, ports[port], [&action, port, routed] {
            if (routed)
                action.DisconnectMIDIOutput(port);
            else
                action.ConnectMIDIOutput(port);
        });
        submenu->SetItemChecked(item, routed);
    }
    const int item = menu.AddSubMenu(submenu, true);
    menu.SetItemChecked(item, state.anyOutput);
}

// The one way in which the commands below change routes. The edit gets a copy and tells whether it
// changed anything; only then is the copy written back, between Capture and Release. Without a
// property, a slot index or a table of the right type, nothing happens.
void CLoadAudioPluginAction::EditRoutingTable(const std::function<bool(CMIDIRoutingTable&)>& edit) {
    DataModel::ICaptureCustomProperty* property = m_objects->routingProperty;
    if (!property || m_propertyIndex == -1)
        return;
    const auto* table = Runtime::QueryInterface<CMIDIRoutingTable>(&property->GetValue());
    if (!table)
        return;
    CMIDIRoutingTable copy = *table;
    // Ending here keeps a command without effect, such as connecting a route that adds nothing,
    // from being written as a change.
    if (!edit(copy))
        return;
    property->Capture();
    property->SetValue(copy);
    property->Release();
}

/// The ports that a command means: one, or all of them for -1.
static std::vector<int> PortsOf(int port, std::size_t count) {
    std::vector<int> ports;
    for (int index = 0; index < static_cast<int>(count); ++index) {
        if (port == -1 || port == index)
            ports.push_back(index);
    }
    // A single port beyond the count is passed on as it is. With a count of 2, -1 gives 0 and 1,
    // port 1 gives just 1, and port 5 gives 5.
    if (port >= static_cast<int>(count))
        ports.push_back(port);
    return ports;
}

void CLoadAudioPluginAction::DisconnectMIDIInput(MIDIInSpec spec) {
    EditRoutingTable([&](CMIDIRoutingTable& table) {
        // Port -1 goes to the table as it is here, whereas connecting first spells out the single
        // ports.
        return table.RemoveConnections(Connection(kPort, spec.port, kSlot, m_propertyIndex, spec.channel));
    });
}

void CLoadAudioPluginAction::ConnectMIDIInput(MIDIInSpec spec) {
    EditRoutingTable([&](CMIDIRoutingTable& table) {
        bool changed = false;
        // For -1 with three ports this adds three routes, one for each. The |= evaluates its right
        // side even when the flag is already true, so no port is skipped after a first success.
        for (const int port : PortsOf(spec.port, m_attributes.midiInputPorts.size()))
            changed |= table.AddConnection(Connection(kPort, port, kSlot, m_propertyIndex, spec.channel));
        return changed;
    });
}

// For outputs the slot is the source and the port the destination, the reverse of the input
// commands, and the route covers all channels.
void CLoadAudioPluginAction::DisconnectMIDIOutput(int port) {
    EditRoutingTable([&](CMIDIRoutingTable& table) {
        return table.RemoveConnections(
            Connection(kSlot, m_propertyIndex, kPort, port, CMIDIRoutingTable::kAllChannels));
    });
}

void CLoadAudioPluginAction::ConnectMIDIOutput(int port) {
    EditRoutingTable([&](CMIDIRoutingTable& table) {
        bool changed = false;
        // One added route is enough to have the table written back; if none was added, the
        // property stays untouched.
        for (const int index : PortsOf(port, m_attributes.midiOutputPorts.size()))
            changed |=
                table.AddConnection(Connection(kSlot, m_propertyIndex, kPort, index, CMIDIRoutingTable::kAllChannels));
        return changed;
    });
}

} // namespace Quarx::Audio::PluginHost
