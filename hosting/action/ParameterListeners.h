#pragma once

#include "datamodel/CaptureObject.h"
#include "foundation/core/Connection.h"
#include "foundation/system/AsyncCommand.h"

#include <array>

namespace Quarx::Audio::PluginHost {

class CLoadAudioPluginAction;

/// Follows one hosted parameter, which may report on any thread, and reacts on the thread of the invoker. Reactions
/// still queued when the listener is destroyed (on that thread) do nothing.
class CParameterListener {
public:
    /// The parameter and the invoker are borrowed.
    CParameterListener(DataModel::ICaptureParam& param, System::IThreadInvoker* invoker);
    virtual ~CParameterListener() = default;
    CParameterListener(const CParameterListener&) = delete;
    CParameterListener& operator=(const CParameterListener&) = delete;

    /// Stops listening and forgets the parameter.
    virtual void Disconnect();

    DataModel::ICaptureParam* GetParam() const { return m_param; }

protected:
    virtual void OnCaptureBegin() {}
    virtual void OnValueChanged() {}
    virtual void OnCaptureEnd() {}

private:
    DataModel::ICaptureParam* m_param;
    System::TAsyncCommand<CParameterListener> m_captureBegan;
    System::TAsyncCommand<CParameterListener> m_valueChanged;
    System::TAsyncCommand<CParameterListener> m_captureEnded;
    std::array<Core::CConnection, 3> m_connections;
};

/// Maps its parameter to the first free control when the user moves it in learn mode.
class CParamLearner : public CParameterListener {
public:
    CParamLearner(CLoadAudioPluginAction& action, DataModel::ICaptureParam& param, int index, bool armed);

    int GetIndex() const { return m_index; }
    void SetArmed(bool armed) { m_armed = armed; }

private:
    void OnCaptureBegin() override { Learn(); }
    void OnValueChanged() override { Learn(); }
    void OnCaptureEnd() override { Learn(); }
    void Learn();

    CLoadAudioPluginAction& m_action;
    int m_index;
    bool m_armed;
};

/// Makes a host control follow the hosted parameter mapped to it, at the same relative position of its range.
class CMappedParameter : public CParameterListener {
public:
    /// The control is borrowed.
    CMappedParameter(DataModel::ICaptureParam& param, DataModel::ICaptureParam& control,
                     System::IThreadInvoker* invoker);

    /// Also ends a gesture that it began on the control.
    void Disconnect() override;

    DataModel::ICaptureParam* GetControl() const { return m_control; }
    void OnCaptureBegin() override;

private:
    void OnValueChanged() override;
    void OnCaptureEnd() override;

    DataModel::ICaptureParam* m_control;
    bool m_capturing = false;
};

} // namespace Quarx::Audio::PluginHost
