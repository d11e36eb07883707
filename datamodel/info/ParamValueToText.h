#pragma once

#include "foundation/core/OnDemandEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quarx::DataModel::Objects {

/// Turns a parameter's value into the text that users see, and typed text back into a value.
class IParamValueToText {
public:
    virtual ~IParamValueToText() = default;

    /// The caller frees `*text` with `delete[]`. Null stands for the empty text.
    virtual void ToText(double value, char** text) const = 0;

    /// Answers whether the text was understood; `value` is untouched otherwise.
    virtual bool FromText(const char* text, double* value) const = 0;

    /// The caller owns the copy.
    virtual IParamValueToText* Clone() const = 0;

    /// `ToText` without the manual freeing.
    std::string GetText(double value) const;
};

/// Halves round away from zero. With no digits or fewer, rounds to a whole number.
double RoundToSignificantDigits(double value, int digits);

/// Prints the value with a printf format and puts it into a template at "{value}". "{{" gives a single brace.
/// The setters fire the changed event when the setting changes; a copy has no listeners.
class CParamValueToText : public virtual IParamValueToText {
public:
    /// The format takes exactly one `double`.
    explicit CParamValueToText(const char* format, bool useSIPrefix = false, const char* textTemplate = "{value}");
    CParamValueToText(const CParamValueToText& other) : m_settings(other.m_settings) {}
    CParamValueToText& operator=(const CParamValueToText&) = delete;

    void ToText(double value, char** text) const override;
    /// Reads the leading number. An SI prefix is not undone.
    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override { return new CParamValueToText(*this); }

    void SetTemplate(const char* textTemplate);
    void SetFormat(const char* format);
    void SetUseSIPrefix(bool use);
    /// Rounds before printing when the count is above 0.
    void SetSignificantDigits(int digits);
    void SetDropTrailingZeros(bool drop);
    /// Puts a space between the number and its SI prefix or the rest of the template.
    void SetAddSpaceAfterValue(bool add);

    const char* GetTemplate() const { return m_settings.textTemplate.c_str(); }
    const char* GetFormat() const { return m_settings.format.c_str(); }
    bool GetUseSIPrefix() const { return m_settings.useSIPrefix; }
    Core::IEventProvider& GetChangedEvent() const { return m_changedEvent.Get(); }

protected:
    /// The text for a placeholder, given with its braces; nothing leaves the placeholder as it stands.
    virtual std::optional<std::string> ExpandPlaceholder(std::string_view placeholder, double value) const;

    std::string FormatNumber(double value) const;
    void NotifyChange() { m_changedEvent.Notify(); }

private:
    struct Settings {
        std::string textTemplate;
        std::string format;
        bool useSIPrefix = false;
        int significantDigits = -1;
        bool dropTrailingZeros = false;
        bool addSpaceAfterValue = false;
    };

    template <class T>
    void Change(T& setting, const T& value);
    std::string ExpandTemplate(double value) const;

    Settings m_settings;
    Core::COnDemandEvent m_changedEvent;
};

/// Shows a fixed text beyond a limit, and reads that text back as the limit.
class CParamValueToTextWithOffText : public CParamValueToText {
public:
    CParamValueToTextWithOffText(double limit, const char* format, const char* offText, bool useSIPrefix,
                                 const char* textTemplate);

    void ToText(double value, char** text) const override;
    bool FromText(const char* text, double* value) const override;
    IParamValueToText* Clone() const override = 0;

private:
    virtual bool IsOff(double value, double limit) const = 0;

    std::string m_offText;
    double m_limit;
};

/// Off at and below the limit.
class CParamValueToTextWithOffThreshold : public CParamValueToTextWithOffText {
public:
    using CParamValueToTextWithOffText::CParamValueToTextWithOffText;
    IParamValueToText* Clone() const override { return new CParamValueToTextWithOffThreshold(*this); }

private:
    bool IsOff(double value, double limit) const override { return value <= limit; }
};

/// Off at and above the limit.
class CParamValueToTextWithOffCeiling : public CParamValueToTextWithOffText {
public:
    using CParamValueToTextWithOffText::CParamValueToTextWithOffText;
    IParamValueToText* Clone() const override { return new CParamValueToTextWithOffCeiling(*this); }

private:
    bool IsOff(double value, double limit) const override { return !(value < limit); }
};

} // namespace Quarx::DataModel::Objects
