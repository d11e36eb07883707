/*
 * Passes a filter's results on to other threads, driven by whoever runs the filter. Private
 * parameters go first and need no lock. The objects follow under the lock that readers hold while
 * they copy, and the filter's dirty flags pick the ones to publish. Listeners hear of them only
 * once the lock is free.
 */
#include "plugin/values/PluginOutputs.h"

#include "datamodel/factories/PropertyValueInterfaces.h"
#include "foundation/core/Dirty.h"

namespace Quarx::Audio::Plugin {
namespace {

void PublishDirty(auto& factories, const auto& values, DSP::IDirtyFlags& flags) {
    for (int index = 0; index < flags.GetCount(); ++index) {
        if (!flags[index].IsDirty())
            continue;
        // Cleared only here, under the lock. When `Publish` gives up early, the flags stay raised
        // and the objects go out with a later call.
        flags[index].Clear();
        factories[index].PublishReference(values[index]);
    }
}

} // namespace

CPluginOutputs::CPluginOutputs(DSP::IFilter& filter)
    : m_filter(filter), m_privateParams(filter.GetPrivateOutputParamInfos()),
      m_strings(filter.GetOutputStringInfos(), filter.GetOutputStrings(), &m_lock),
      m_curves(filter.GetOutputCurveInfos(), filter.GetOutputCurves(), &m_lock),
      m_surfaces(filter.GetOutputSurfaceInfos(), filter.GetOutputSurfaces(), &m_lock),
      m_customProperties(filter.GetOutputCustomPropertyInfos(), filter.GetOutputCustomProperties(), &m_lock) {
}

bool CPluginOutputs::Publish(bool wait) {
    m_privateParams.SetValues(m_filter.GetPrivateOutputParamsValues());

    if (wait)
        m_lock.Lock();
    else if (!m_lock.TryLock())
        return false;
    PublishObjects();
    m_lock.Unlock();

    // Announced after unlocking, so that listeners do not run under the lock and a reader they
    // wake can take it at once.
    m_strings.AnnounceChanges();
    m_curves.AnnounceChanges();
    m_surfaces.AnnounceChanges();
    m_customProperties.AnnounceChanges();
    return true;
}

void CPluginOutputs::PublishObjects() {
    // Must precede the loops below, which read the values and flags it leaves behind.
    m_filter.PublishOutputs();
    PublishDirty(m_strings, m_filter.GetOutputStrings(), m_filter.GetOutputStringsDirtyFlags());
    PublishDirty(m_curves, m_filter.GetOutputCurves(), m_filter.GetOutputCurvesDirtyFlags());
    PublishDirty(m_surfaces, m_filter.GetOutputSurfaces(), m_filter.GetOutputSurfacesDirtyFlags());
    PublishDirty(m_customProperties, m_filter.GetOutputCustomProperties(),
                 m_filter.GetOutputCustomPropertiesDirtyFlags());
}

void CPluginOutputs::Shutdown() {
    using DataModel::Objects::IDynamicPropertyValue;
    // Keeps readers from copying a value while it is being disconnected.
    const Core::CAutoLock lock(m_lock);
    for (const IDynamicPropertyValue& value : m_filter.GetOutputCustomProperties()) {
        if (auto* preferences =
                Runtime::QueryInterface<IPreferencesConnect>(const_cast<IDynamicPropertyValue*>(&value)))
            preferences->DisconnectPreferences();
    }
}

void CPluginOutputs::OfferTo(CGUIConnections& connections) {
    connections.privateOutputParams = &m_privateParams;
    connections.outputStrings = &m_strings;
    connections.outputCurves = &m_curves;
    connections.outputSurfaces = &m_surfaces;
    connections.outputCustomProperties = &m_customProperties;
}

} // namespace Quarx::Audio::Plugin
