#pragma once

#include "audio/connections/AudioPluginOptions.h"
#include "audio/connections/PackageInfo.h"
#include "audio/filter/Filter.h"
#include "audio/filter/OutputDataSync.h"
#include "plugin/PluginGUI.h"

#include <memory>

namespace Quarx::Audio::Plugin {

/// What a plug-in is made of. Only the filter is required.
struct CAudioPluginDescriptor {
    std::unique_ptr<DSP::IFilter> filter;
    std::unique_ptr<IPluginGUI> gui;

    /// In outputs per second, until the global settings say otherwise.
    double outputRefreshRate = DSP::COutputDataSync::kDefaultRefreshRate;

    /// Copied; without it the filter's is used.
    const DSP::IConstFilterProductInfo* productInfo = nullptr;

    /// Borrowed for the life of the plug-in.
    const IPackageInfo* packageInfo = nullptr;

    CAudioPluginOptions options;
};

} // namespace Quarx::Audio::Plugin
