/*
 * Supplies what the plug-in framework asks of a product: its codes, names, filter, editor and
 * options. These are free functions that the framework declares, so their signatures must stay as
 * in its header.
 */
#include "plugin/Product.h"

#include "analyser/filter/OrbalynMulti.h"
#include "hosting/action/LoadAudioPluginActionFactory.h"
#include "plugin-gui/CustomPluginGUI.h"

using namespace Quarx::Audio;

uint32_t GetPluginCode() {
    return 0x69387830; // "i8x0"
}

uint32_t GetPluginManufacturerCode() {
    return 0x6472766b; // "drvk"
}

const DSP::CFilterProductInfo& GetPluginProductInfo() {
    return PluginsFilters::GetAnalyserProductInfo();
}

// Built from the product info on the first call, so the package and the product cannot carry
// different names.
const Plugin::IPackageInfo& GetPluginPackageInfo() {
    static const Plugin::CPackageInfo info(GetPluginProductInfo().GetManufacturer(), GetPluginProductInfo().GetName());
    return info;
}

// Each call makes a separate filter, which the caller owns.
std::unique_ptr<DSP::IFilter> CreatePluginFilter() {
    return std::make_unique<PluginsFilters::COrbalynMulti>();
}

std::unique_ptr<Plugin::IPluginGUI> CreatePluginGUI() {
    // Skins can host other plug-ins through "load_plugin_action".
    return Plugin::CreateSkinGUI(&PluginHost::MakeLoadPluginActionFactory);
}

// In outputs per second: 50 is one every 20 ms, or two hops of the analysis.
double GetPluginDefaultOutputRefreshRate() {
    return 50;
}

// Assigns the whole structure, so options not named here go back to their defaults, whatever the
// caller had set.
void GetPluginOptions(Plugin::CAudioPluginOptions& options) {
    // The model holds the track's slot, which choosing a preset must not change.
    options = {.numericTypeIDs = true, .modelInPresets = false};
}

bool GetPluginMonoVariant() {
    return false;
}
