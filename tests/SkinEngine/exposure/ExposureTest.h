/*
 * Joins a plug-in instance and a skin model, so that a test can write on one side and look at the
 * other. A test first fills the model with `Build` or `LoadFile` and then looks objects up by
 * their ids.
 */
#pragma once

#include "SkinEngine/exposure/PluginSkinModel.h"
#include "audio/connections/GUIConnections.h"
#include "foundation/core/Command.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/plugin/CoreTest.h"

#include <string>
#include <utility>

namespace Quarx::Audio::Plugin {

/// Counts how often it ran.
struct CCountingCommand : Core::ICommand {
    void Execute() override { ++count; }
    // Starts the count afresh, so each call tells of the runs since the one before.
    int Take() { return std::exchange(count, 0); }

    int count = 0;
};

/// A test instance, the skin model built over its connections, and the commands that the model runs.
class CExposureTest : public CCoreTest {
protected:
    CExposureTest();
    ~CExposureTest() override;

    void Build(const IPluginGUIConnections& connections, bool polling = false) {
        BuildPluginSkinModel(connections, m_skin.model, nullptr, &m_change, &m_edit, &m_midiInput, &m_midiOutput,
                             polling);
    }

    void Build() { Build(m_instance.Connections()); }

    // Passes none of the counting commands, so their counts stay at 0 for a model loaded this way.
    bool LoadFile(const std::string& text, AppEngine::ISkinModel* first = nullptr,
                  AppEngine::ISkinModel* second = nullptr) {
        return LoadPluginModelFile(m_folders.Root().Write("model.xml", text).c_str(), m_skin.model,
                                   m_instance.Connections(), &m_skin.log, nullptr, nullptr, first, second);
    }

    // A test can take single services out of the copy while the instance keeps its own.
    CGUIConnections CopyConnections() {
        CGUIConnections connections;
        connections.AssignFrom(&m_instance.Connections());
        return connections;
    }

    const DataModel::Objects::IConstParamInfo& Info(const char* id) {
        return m_skin.Get<DataModel::IConstCaptureParam>(id).GetInfo();
    }
    double CurveAt(const char* id, double x) {
        return m_skin.Get<DataModel::IConstCaptureCurve>(id).GetValue().Evaluate(x);
    }

    CTestInstance m_instance;
    CCountingCommand m_change;
    CCountingCommand m_edit;
    CCountingCommand m_midiInput;
    CCountingCommand m_midiOutput;
    // Declared last and so destroyed first, while the instance and the commands that the model was
    // given still exist.
    CTestModel m_skin;
};

} // namespace Quarx::Audio::Plugin
