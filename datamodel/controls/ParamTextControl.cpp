#include "datamodel/controls/ParamTextControl.h"

#include "datamodel/Helpers.h"
#include "platform/system/TypedNumber.h"

#include <cmath>
#include <optional>

namespace Quarx::DataModel::Controls {
namespace {

/// A discrete parameter with more values than this is offered as a range, not as a list of its texts.
constexpr int kMostListedValues = 32;
/// A refusal quotes at most this many characters of what was typed, so that its message stays short.
constexpr int kMostQuotedCharacters = 32;

/// The text's first characters, with an ellipsis when there were more. A character is never split.
std::string CutToQuote(std::string_view text) {
    const auto isLead = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isLead(text[index]) && characters++ == kMostQuotedCharacters)
            return std::string(text.substr(0, index)) + "\u2026";
    }
    return std::string(text);
}

/// What follows a leading number; nothing when the text does not start with one.
std::optional<std::string_view> ReadUnit(std::string_view text) {
    const std::optional<Platform::STypedNumber> typed = Platform::ReadTypedNumber(text);
    return typed ? std::optional(typed->unit) : std::nullopt;
}

class CTypedText {
public:
    CTypedText(const char* text, const Objects::IParamValueToText& converter, const Objects::IConstParamInfo& info,
               double current)
        : m_text(text), m_converter(converter), m_info(info), m_current(current) {}

    /// The value to set, or nothing, and then `GetRefusal` says why.
    std::optional<double> Read() const {
        double value = 0;
        if (!m_converter.FromText(m_text, &value) || !std::isfinite(value))
            return std::nullopt;
        const std::optional<std::string_view> unit = ReadUnit(m_text);
        if (unit && !unit->empty() && !IsOwnUnit(*unit))
            return std::nullopt;
        return value;
    }

    std::string GetRefusal() const {
        return std::string(m_info.GetName()) + " takes " + DescribeValues() + ", not \"" + CutToQuote(m_text) + "\".";
    }

private:
    /// The parameter's unit, or what follows the number in a text that the parameter shows itself (a side of a
    /// pan position, a unit with a prefix).
    bool IsOwnUnit(std::string_view unit) const {
        if (Platform::IsSameIgnoringCase(unit, Platform::TrimSpaces(m_info.GetUnit())))
            return true;
        for (const double shown : {m_info.GetMin(), m_info.GetMax(), m_current}) {
            const std::string text = m_converter.GetText(shown);
            if (const std::optional<std::string_view> own = ReadUnit(text.c_str());
                own && Platform::IsSameIgnoringCase(unit, *own))
                return true;
        }
        return false;
    }

    std::string DescribeValues() const {
        const double minimum = m_info.GetMin();
        const double maximum = m_info.GetMax();
        if (Objects::IsDiscreteType(m_info.GetType()) && maximum - minimum < kMostListedValues) {
            std::string list;
            for (double value = std::ceil(minimum); value <= maximum; ++value)
                list.append(list.empty() ? "" : ", ").append(GetTrimmedText(value));
            return "one of " + list;
        }
        return "a number from " + GetTrimmedText(minimum) + " to " + GetTrimmedText(maximum);
    }

    std::string GetTrimmedText(double value) const {
        return std::string(Platform::TrimSpaces(m_converter.GetText(value)));
    }

    const char* m_text;
    const Objects::IParamValueToText& m_converter;
    const Objects::IConstParamInfo& m_info;
    double m_current;
};

} // namespace

void CParamTextControl::Connect(ICaptureParam* param) {
    m_writableParam = param;
    SetParam(param);
}

void CParamTextControl::SetValue(const char* text) {
    StoreText(TextOrEmpty(text));
    const Objects::IConstParamInfo& info = m_writableParam->GetInfo();
    const CTypedText typed(GetValue(), GetConverter(), info, m_writableParam->GetValue());
    const std::optional<double> value = typed.Read();
    m_refusal = value ? std::string() : typed.GetRefusal();
    if (value)
        m_writableParam->SetValue(ClampToRange(*value, info.GetMin(), info.GetMax()));
    NotifyValueChanged();
    Update();
    if (!value)
        m_refusedEvent.Notify();
}

} // namespace Quarx::DataModel::Controls
