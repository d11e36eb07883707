#pragma once

#include "SkinEngine/model/SkinModel.h"
#include "audio/connections/PluginGUIConnections.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "foundation/system/MTEventProvider.h"

// The two halves of `BuildPluginSkinModel`, and what they share.

namespace Quarx::Audio::Plugin {

/// Wrappers of values that change on other threads, where their events then fire.
using CConstMTParamWrapper = DataModel::TConstCaptureValueWrapper<DataModel::ICaptureParam, System::CMTEventProvider>;
using CMTParamWrapper = DataModel::TCaptureValueWrapper<DataModel::ICaptureParam, System::CMTEventProvider>;

/// The model that receives a plug-in's objects, and the terms on which it does.
struct SExposureTarget {
    bool Wants(const char* name) const { return AppEngine::PassesFilter(filter, name); }

    /// A proxy for the model to own.
    template <class Proxy, class Source>
    Proxy* CreateProxy(Source& source) const {
        auto* proxy = new Proxy(&source, model.GetTimerProvider());
        if constexpr (requires { proxy->SetPolling(polling); })
            proxy->SetPolling(polling);
        return proxy;
    }

    /// The model owns the wrapper, and cuts it from the plug-in before it destroys the proxy that listens to it.
    template <class Wrapper, class... Binding>
    Wrapper& AddWrapper(const DataModel::Objects::IConstParamInfo& info, Binding&&... binding) const {
        auto* wrapper = new Wrapper(std::forward<Binding>(binding)...);
        wrapper->GetInfo().CopyFrom(info);
        model.AddDisconnectable(wrapper, true);
        return *wrapper;
    }

    /// Runs the change command, and with `isEdit` the edit command too, whenever the object changes.
    void ReportChanges(const Core::IValueChangedEventProvider& object, bool isEdit) const {
        for (Core::ICommand* command : {changeCommand, isEdit ? editCommand : nullptr}) {
            if (command)
                model.Own(std::make_unique<CoreUtilities::CCallbackHelper>(&object.GetValueChangedEvent(), command));
        }
    }

    AppEngine::ISkinModel& model;
    const AppEngine::ISkinModelExposure* filter;
    Core::ICommand* changeCommand;
    Core::ICommand* editCommand;
    bool polling;
};

void AddDSPObjects(const IPluginGUIConnections& connections, const SExposureTarget& target);
void AddMIDIObjects(const IPluginGUIConnections& connections, const SExposureTarget& target,
                    Core::ICommand* inputCommand, Core::ICommand* outputCommand);

} // namespace Quarx::Audio::Plugin
