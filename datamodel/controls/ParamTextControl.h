#pragma once

#include "datamodel/controls/ParamTextViewer.h"
#include "foundation/core/EventProvider.h"

#include <string>

namespace Quarx::DataModel::Controls {

/// A text view of a parameter that can be typed into. Its gestures are gestures on the parameter.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*> {};

class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<ICaptureParam> {
public:
    /// The parameter is borrowed and never null, here as in `Connect`.
    explicit CParamTextControl(ICaptureParam* param) : CBaseParamTextViewer(param), m_writableParam(param) {}

    void Connect(ICaptureParam* param) override;
    ICaptureParam* GetConnectedParam() const { return m_writableParam; }

    /// Sets the parameter when the text reads as a finite value, alone or with the parameter's own unit. Otherwise
    /// the parameter keeps its value, `GetRefusal` says why and the refused event fires. Either way the text ends as
    /// the parameter's own.
    void SetValue(const char* text) override;
    /// Why the last text was not taken; empty after one that was.
    const std::string& GetRefusal() const { return m_refusal; }
    Core::IEventProvider& GetRefusedEvent() { return m_refusedEvent; }
    void Capture() override { m_writableParam->Capture(); }
    void Release() override { m_writableParam->Release(); }

private:
    ICaptureParam* m_writableParam;
    std::string m_refusal;
    Core::CEventProvider m_refusedEvent;
};

} // namespace Quarx::DataModel::Controls
