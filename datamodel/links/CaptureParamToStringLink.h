#pragma once

#include "datamodel/info/ParamDataToText.h"
#include "datamodel/links/CaptureObjectLink.h"

namespace Quarx::DataModel::Objects {

/// Writes a parameter's value into a string. A change of the converter or of the source's description rewrites the
/// text at once, also while the link is off or paused, unless it is modify-only.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureString> {
public:
    explicit CCaptureParamToStringLink(IConstCaptureParam* source = nullptr, ICaptureString* target = nullptr);

    /// Its template starts as "{text_value} {unit}".
    CParamDataToText& GetConverter() { return m_converter; }

    void Update() override;

private:
    void OnSourceDetaching() override { m_sourceInfoListener.Disconnect(); }
    void OnSourceAttached() override;
    void OnSourceInfoChanged();

    CParamDataToText m_converter;
    Core::CConnection m_converterListener;
    Core::CConnection m_sourceInfoListener;
};

} // namespace Quarx::DataModel::Objects
