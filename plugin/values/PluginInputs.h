#pragma once

#include "audio/connections/GUIConnections.h"
#include "audio/filter/FilterProperties.h"
#include "datamodel/factories/InputFactory.h"
#include "datamodel/factories/PropertyValueInterfaces.h"
#include "foundation/core/Connection.h"
#include "plugin/values/ParamCollection.h"

#include <atomic>
#include <vector>

namespace Quarx::Audio::Plugin {

/// A plug-in's first input parameter is its bypass; those of its filter follow.
inline constexpr int kBypassParam = 0;
inline constexpr int kFirstFilterParam = 1;

/// The values that steer a filter. Any thread may set them, and whoever runs the filter collects what changed.
class CPluginInputs {
public:
    explicit CPluginInputs(const DSP::IFilter& filter);

    const DSP::IParamInfos& GetParamInfos() const { return m_paramInfos; }

    /// The host adapter's while it is connected, and otherwise a set of our own.
    IInputParams& GetParams() const { return *m_params; }

    /// The vector is borrowed, has a parameter for each description and takes over the present values. Null goes back
    /// to our own. Call while no other thread uses the parameters.
    void ConnectParams(IInputParams* params);

    bool IsBypassed() const { return GetParams()[kBypassParam].GetValue() >= 0.5; }
    void SetBypassed(bool bypassed) { GetParams()[kBypassParam].SetValue(bypassed ? 1 : 0); }

    /// Each value is limited to its parameter's range and put to the nearest of its steps, as a stored bypass is; the
    /// parameters beyond the last value take their defaults.
    void SetFilterParams(const DSP::IConstParamsValues& values);

    TInputFactoriesOf<DataModel::ICaptureString>& GetStrings() { return m_strings; }
    TInputFactoriesOf<DataModel::ICaptureCurve>& GetCurves() { return m_curves; }
    TInputFactoriesOf<DataModel::ICaptureSurface>& GetSurfaces() { return m_surfaces; }
    TInputFactoriesOf<DataModel::ICaptureCustomProperty>& GetCustomProperties() { return m_customProperties; }

    /// Whether there are inputs other than parameters, which never changes.
    bool HasObjects() const { return m_hasObjects; }

    /// Runs after each value that a parameter is given, once it counts as a change, on the thread that gives it: it
    /// must take no lock and wait for nothing. Borrowed; set before the parameters change.
    void SetChangeCommand(Core::ICommand* command) { m_changeCommand = command; }

    /// False when `CollectChanges` without waiting would find nothing; it tells so without the set.
    bool MayHaveChanges() const {
        // In the total order of the sleeping loop's flags; on x86 it is the same plain load as an acquiring one.
        return m_hasObjects || m_paramChanges.load(std::memory_order_seq_cst) !=
                                   m_collectedParamChanges.load(std::memory_order_relaxed);
    }

    /// Writes what changed into the set and raises its flags; true when there was anything. It allocates nothing, and
    /// unless it may wait, leaves the objects for the next time while another thread is using them. Unless it may wait,
    /// it reads the parameters only when one was set since the last call, and so expects the same set each time.
    bool CollectChanges(DSP::IFilterProperties& pending, bool wait);

    /// Tells the custom properties that want to know.
    void ApplyAudioSettings(const DSP::CAudioInitSettings& settings);

    /// From now on custom property values are destroyed on the calling thread only.
    void MakeCallerOwnerThread();

    /// Frees the replaced objects that the filter has let go of. Not on the audio thread.
    void ReleaseUnusedItems();

    /// Cuts the custom properties from their surroundings and from the owner thread.
    void Shutdown();

    void OfferTo(CGUIConnections& connections);

private:
    using ParamInfos = CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    static ParamInfos DescribeParams(const DSP::IFilter& filter);
    void ListenToParams();
    bool CollectParams(DSP::IFilterProperties& pending, bool always);
    bool CollectObjects(DSP::IFilterProperties& pending);

    ParamInfos m_paramInfos;
    CInputParams m_ownParams{m_paramInfos};
    IInputParams* m_params = &m_ownParams;
    std::vector<Core::CConnection> m_paramConnections;

    Core::ICommand* m_changeCommand = nullptr;
    System::CCriticalSection m_lock;
    TInputFactoriesOf<DataModel::ICaptureString> m_strings;
    TInputFactoriesOf<DataModel::ICaptureCurve> m_curves;
    TInputFactoriesOf<DataModel::ICaptureSurface> m_surfaces;
    TInputFactoriesOf<DataModel::ICaptureCustomProperty> m_customProperties;
    // What every block reads, last, so that the plug-in core keeps it beside its own fields of a block.
    const bool m_hasObjects;
    /// Goes up after every value that a parameter is given, on the thread that gives it.
    std::atomic<uint64_t> m_paramChanges = 1;
    /// The count that the collector last went by. Written by the collector; an idle loop that reads it too may find an
    /// older count, and then merely stays awake.
    std::atomic<uint64_t> m_collectedParamChanges = 0;
};

} // namespace Quarx::Audio::Plugin
