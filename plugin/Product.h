#pragma once

#include "audio/filter/ProductInfo.h"
#include "plugin/AudioPluginDescriptor.h"

#include <cstdint>
#include <memory>

// [any] What a host adapter asks of the product. The framework only declares these functions: every bundle links
// exactly one product module that defines them.

/// Four-character codes, the first character in the most significant byte. Hosts store them in their sessions.
uint32_t GetPluginCode();
uint32_t GetPluginManufacturerCode();

/// Both live as long as the bundle is loaded.
const Quarx::Audio::DSP::CFilterProductInfo& GetPluginProductInfo();
const Quarx::Audio::Plugin::IPackageInfo& GetPluginPackageInfo();

std::unique_ptr<Quarx::Audio::DSP::IFilter> CreatePluginFilter();

/// Null for a product without an editor.
std::unique_ptr<Quarx::Audio::Plugin::IPluginGUI> CreatePluginGUI();

/// In outputs per second.
double GetPluginDefaultOutputRefreshRate();

void GetPluginOptions(Quarx::Audio::Plugin::CAudioPluginOptions& options);

/// Whether the host is offered a mono variant beside the filter's own layouts.
bool GetPluginMonoVariant();

/// The parts of a new instance of the product.
inline Quarx::Audio::Plugin::CAudioPluginDescriptor CreatePluginDescriptor() {
    Quarx::Audio::Plugin::CAudioPluginDescriptor descriptor;
    descriptor.filter = CreatePluginFilter();
    descriptor.gui = CreatePluginGUI();
    descriptor.outputRefreshRate = GetPluginDefaultOutputRefreshRate();
    descriptor.productInfo = &GetPluginProductInfo();
    descriptor.packageInfo = &GetPluginPackageInfo();
    GetPluginOptions(descriptor.options);
    return descriptor;
}
