#pragma once

#include "rtas-library/LibraryTypes.h"

#include <atomic>

/// A value that the host can show and automate. Text buffers hold `length` + 1 bytes and get a C string.
class CPluginControl {
public:
    virtual ~CPluginControl() = default;

    /// [any]
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t hostValue) { m_value = hostValue; }

    /// Names the control in the control-state chunk, and is the id of its view.
    virtual FourCharCode GetControlID() const = 0;
    virtual int32_t GetDefaultHostValue() const = 0;
    virtual void SetDefaultHostValue(int32_t /*hostValue*/) {}
    virtual int32_t GetStepCount() const = 0;

    /// Throws `CDAEError` for a text that stands for no value.
    virtual int32_t TextToHostValue(const char* text) const = 0;

    /// Whether the character may be typed into the control's text; here those of a number, and the editing keys.
    virtual bool AcceptsKey(char character) const;

    /// The code tells which kind of control surface asks.
    virtual void GetNameFitting(char* buffer, int32_t length, FourCharCode code) const = 0;
    virtual int32_t GetExtraPropertyA() const { return 0; }
    virtual int32_t GetExtraPropertyB() const { return 0; }
    virtual bool IsContinuous() const = 0;
    virtual void GetValueString(char* buffer, int32_t length, int32_t hostValue) const = 0;
    virtual uint8_t GetByteProperty() const { return 1; }

private:
    std::atomic<int32_t> m_value = kMinHostValue;
};

/// What the library's own controls have in common. The name may hold newline-separated variants, longest first.
class CNamedPluginControl : public CPluginControl {
public:
    FourCharCode GetControlID() const override { return m_id; }
    int32_t GetDefaultHostValue() const override { return m_default; }
    void SetDefaultHostValue(int32_t hostValue) override { m_default = hostValue; }
    void GetNameFitting(char* buffer, int32_t length, FourCharCode code) const override;
    uint8_t GetByteProperty() const override { return m_automatable; }

protected:
    CNamedPluginControl(FourCharCode id, std::string name, int32_t defaultHostValue, bool automatable);

private:
    FourCharCode m_id;
    std::string m_name;
    int32_t m_default;
    bool m_automatable;
};

/// A real number, linear over its range and shown with two decimals.
class CPluginControl_Continuous : public CNamedPluginControl {
public:
    CPluginControl_Continuous(FourCharCode id, std::string name, double minimum, double maximum, double defaultValue,
                              bool automatable = true);

    virtual int32_t ContinuousToHostValue(double value) const;
    virtual double HostValueToContinuous(int32_t hostValue) const;
    double GetContinuousValue() const { return HostValueToContinuous(GetValue()); }

    int32_t GetStepCount() const override;
    int32_t TextToHostValue(const char* text) const override;
    bool IsContinuous() const override { return true; }
    void GetValueString(char* buffer, int32_t length, int32_t hostValue) const override;

private:
    double m_minimum;
    double m_maximum;
};

/// A whole number of a range.
class CPluginControl_Discrete : public CNamedPluginControl {
public:
    CPluginControl_Discrete(FourCharCode id, std::string name, int32_t minimum, int32_t maximum, int32_t defaultValue,
                            bool automatable = true);

    int32_t ConvertToControlValue(int32_t value) const;
    int32_t HostValueToDiscrete(int32_t hostValue) const;
    int32_t GetDiscreteValue() const { return HostValueToDiscrete(GetValue()); }

    int32_t GetStepCount() const override { return m_maximum - m_minimum + 1; }
    int32_t TextToHostValue(const char* text) const override;
    bool IsContinuous() const override { return false; }
    void GetValueString(char* buffer, int32_t length, int32_t hostValue) const override;

private:
    int32_t m_minimum;
    int32_t m_maximum;
};

class CPluginControl_OnOff : public CPluginControl_Discrete {
public:
    /// Null texts stand for "On" and "Off".
    CPluginControl_OnOff(FourCharCode id, std::string name, bool defaultValue, bool automatable,
                         const char* onText = nullptr, const char* offText = nullptr);

    /// Takes the state's text, in any case, or a number.
    int32_t TextToHostValue(const char* text) const override;
    bool AcceptsKey(char) const override { return true; }
    void GetValueString(char* buffer, int32_t length, int32_t hostValue) const override;

private:
    std::string m_onText;
    std::string m_offText;
};
