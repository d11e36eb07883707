#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/CaptureListener.h"
#include "datamodel/CaptureObject.h"
#include "datamodel/info/ParamDataToText.h"

#include <string>

namespace Quarx::DataModel::Controls {

/// A parameter's value as an observable text, with the parameter's gestures.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*> {
public:
    virtual IConstCaptureParam* GetParam() const = 0;
};

/// Runs on the thread on which the parameter notifies.
class CBaseParamTextViewer : public CCaptureEvents, public virtual IParamTextViewer, public virtual Core::IUpdate {
public:
    /// The parameter is borrowed and never null, here as in `SetParam`.
    explicit CBaseParamTextViewer(IConstCaptureParam* param);

    void SetParam(IConstCaptureParam* param);
    IConstCaptureParam* GetParam() const override { return m_param; }

    const char* GetValue() const override { return m_text.c_str(); }
    bool IsCaptured() const override { return m_param->IsCaptured(); }

    /// Formats the value again, and notifies when the text differs.
    void Update() override;

    /// The text follows every change of the converter's settings. Its template starts as "{text_value} {unit}".
    Objects::CParamDataToText& GetConverter() { return m_converter; }
    const Objects::CParamDataToText& GetConverter() const { return m_converter; }

protected:
    void StoreText(const std::string& text) { m_text = text; }

private:
    void OnInfoChanged();

    Objects::CParamDataToText m_converter;
    std::string m_text;
    IConstCaptureParam* m_param;
    CCaptureListener m_paramListener;
    Core::CConnection m_infoListener;
    Core::CConnection m_converterListener;
};

class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstCaptureParam> {
public:
    using CBaseParamTextViewer::CBaseParamTextViewer;

    void Connect(IConstCaptureParam* param) override { SetParam(param); }
};

} // namespace Quarx::DataModel::Controls
