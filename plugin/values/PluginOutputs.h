#pragma once

#include "audio/connections/GUIConnections.h"
#include "datamodel/factories/OutputFactory.h"
#include "foundation/system/CriticalSection.h"
#include "plugin/values/ParamCollection.h"

namespace Quarx::Audio::Plugin {

/// Takes a filter's results to other threads: all but its public parameters, which travel through the host adapter.
class CPluginOutputs {
public:
    /// The filter is borrowed.
    explicit CPluginOutputs(DSP::IFilter& filter);

    /// Readers hold it while they copy an object.
    Core::ILock& GetLock() { return m_lock; }

    /// For whoever runs the filter. Unless it may wait, it answers false while a reader holds the lock, and has
    /// published the private parameters only. Allocates nothing.
    bool Publish(bool wait);

    /// Cuts the custom properties from the preferences.
    void Shutdown();

    void OfferTo(CGUIConnections& connections);

private:
    void PublishObjects();

    DSP::IFilter& m_filter;
    COutputParams m_privateParams;

    System::CCriticalSection m_lock;
    TOutputFactoriesOf<DataModel::ICaptureString> m_strings;
    TOutputFactoriesOf<DataModel::ICaptureCurve> m_curves;
    TOutputFactoriesOf<DataModel::ICaptureSurface> m_surfaces;
    TOutputFactoriesOf<DataModel::ICaptureCustomProperty> m_customProperties;
};

} // namespace Quarx::Audio::Plugin
