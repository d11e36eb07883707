#pragma once

#include "rtas-library/PluginControl.h"

namespace QuarxExt::RTASPlugin {

class CRTASParamAdapter;

/// [main] The host control of a parameter: it answers the host's questions from the parameter's description.
class CRTASPluginControl : public CPluginControl {
public:
    /// The adapter is borrowed. The control starts at the parameter's default.
    CRTASPluginControl(const CRTASParamAdapter& adapter, bool isOutput);

    /// In the parameter's units. The control moves there, without telling anyone.
    void SetDefaultValue(double value);

    FourCharCode GetControlID() const override;
    int32_t GetDefaultHostValue() const override;
    void SetDefaultHostValue(int32_t hostValue) override;
    int32_t GetStepCount() const override;
    int32_t TextToHostValue(const char* text) const override;
    bool AcceptsKey(char) const override { return true; }
    void GetNameFitting(char* buffer, int32_t length, FourCharCode code) const override;
    bool IsContinuous() const override;
    void GetValueString(char* buffer, int32_t length, int32_t hostValue) const override;

private:
    /// The value in the parameter's units that the host value stands for.
    double GetValueOf(int32_t hostValue) const;

    const CRTASParamAdapter& m_adapter;
    const bool m_isOutput;
    double m_defaultValue = 0;
};

/// Into a buffer of `length` + 1 bytes. A longer text is cut to `length` - 1 characters. Either pointer may be null.
void CopyTextLimited(const char* source, char* buffer, int32_t length);

} // namespace QuarxExt::RTASPlugin
