/*
 * Builds the shared and the per-instance skin models on one model thread and passes their change
 * events on to the plug-in's listeners. Connecting and disconnecting both begin with an unload, so
 * a new set of services never meets models built over the old ones. State is written and read on
 * that same thread, while the getters look at the pointers directly from the calling thread. One
 * flag decides whether a change in a model is reported at all.
 */
#include "plugin/AudioPluginModel.h"

#include "SkinEngine/exposure/PluginSkinModel.h"
#include "SkinEngine/model/AppNamedObjectsMTProxyFactory.h"
#include "math/formula/FormulaTree.h"
#include "plugin/model/SharedModels.h"

namespace Quarx::Audio::Plugin {

using AppEngine::ISkinModel;
using CoreUtilities::CCallbackHelper;

CAudioPluginModel::CAudioPluginModel(const CAudioPluginDataPath& dataPath) : m_dataPath(dataPath) {
}

CAudioPluginModel::~CAudioPluginModel() {
    // Unloads while the thread and the two report commands, which the models' callbacks point to,
    // still exist.
    SetConnections(nullptr);
}

void CAudioPluginModel::RunOnModelThread(std::function<void()> function) const {
    // Callers capture their locals by reference, which holds only because this returns after the
    // function has run.
    m_thread.InvokeAndWait(new Core::CLambdaCommand(std::move(function)), true);
}

void CAudioPluginModel::SetConnections(const IPluginGUIConnections* connections) {
    RunOnModelThread([&] {
        Unload();
        if (connections)
            Load(*connections);
    });
}

void CAudioPluginModel::Load(const IPluginGUIConnections& connections) {
    const auto build = [&](const char* path, ISkinModel& model, Core::IMessageLog* log) {
        model.Own(std::make_unique<CCallbackHelper>(&model.GetStateChangedEvent(), &m_reportChange));
        model.Own(std::make_unique<CCallbackHelper>(&model.GetSecondStateChangedEvent(), &m_reportEdit));
        return LoadPluginModelFile(path, model, connections, log, &m_reportChange, &m_reportEdit, GetGlobalModel(),
                                   GetPreferencesModel());
    };
    // The shared models and the instance's, each read in two passes, parse their formulas with one set of recognizers.
    const Math::CFormulaParsingScope formulas;
    // The shared models come first, since `build` passes on the global and preferences models, and
    // both getters return null until `m_shared` is set.
    m_shared = CSharedModels::Acquire(m_thread, m_dataPath);
    m_instance = CFileModel::Load(m_dataPath.GetInstanceModelFile(), m_thread, build);
    // Set last, so that changes fired while the models load are not reported.
    m_isReporting = true;
}

void CAudioPluginModel::Unload() {
    m_isReporting = false;
    // The instance's model was built with pointers to the shared ones, so it goes before them.
    m_instance.reset();
    m_shared.reset();
}

void CAudioPluginModel::Report(System::CMTEventProvider& event) const {
    if (m_isReporting)
        event.Notify();
}

ISkinModel* CAudioPluginModel::GetInstanceModel() const {
    return m_instance ? &m_instance->Get() : nullptr;
}

ISkinModel* CAudioPluginModel::GetGlobalModel() const {
    return m_shared ? m_shared->GetGlobalModel() : nullptr;
}

ISkinModel* CAudioPluginModel::GetPreferencesModel() const {
    return m_shared ? m_shared->GetPreferencesModel() : nullptr;
}

std::unique_ptr<Runtime::INamedObjectsFactory> CAudioPluginModel::CreatePreferencesFactory() {
    ISkinModel* preferences = GetPreferencesModel();
    return preferences ? std::make_unique<AppEngine::CAppNamedObjectsMTProxyFactory>(preferences, nullptr) : nullptr;
}

bool CAudioPluginModel::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = false;
    // Without an instance model nothing is written and the result is still true.
    RunOnModelThread([&] { written = !m_instance || m_instance->Get().SerializeTo(stream); });
    return written;
}

bool CAudioPluginModel::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool read = false;
    RunOnModelThread([&] {
        // The old value is put back afterwards, not simply true: with nothing loaded, reporting
        // stays off.
        const bool wasReporting = std::exchange(m_isReporting, false);
        read = !m_instance || m_instance->Get().DeSerializeFrom(stream);
        m_isReporting = wasReporting;
    });
    return read;
}

} // namespace Quarx::Audio::Plugin
