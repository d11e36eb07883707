#include "datamodel/info/ParamValueToText.h"

#include "datamodel/Helpers.h"
#include "datamodel/info/ParamType.h"
#include "foundation/core/TextFunctions.h"

#include <cmath>
#include <memory>

namespace Quarx::DataModel::Objects {

namespace {

struct SIPrefix {
    int thousands;
    const char* letter;
    float factor;
};

constexpr SIPrefix kNoPrefix = {0, "", 1.0f};
constexpr SIPrefix kPrefixes[] = {{-3, "n", 1e9f}, {-2, "\xC2\xB5", 1e6f}, {-1, "m", 1e3f}, {1, "k", 1e-3f},
                                  {2, "M", 1e-6f}, {3, "G", 1e-9f},        {4, "T", 1e-12f}};

SIPrefix ChoosePrefix(double value) {
    if (!(value > 0) || std::isinf(value))
        return kNoPrefix;
    const int thousands = static_cast<int>(std::log10(value)) / 3;
    for (const SIPrefix& prefix : kPrefixes) {
        if (prefix.thousands == thousands)
            return prefix;
    }
    return kNoPrefix;
}

void DropTrailingZeros(std::string& number, size_t charactersToKeep) {
    if (number.find_first_of(".,") == std::string::npos)
        return;
    while (number.size() > charactersToKeep && number.back() == '0')
        number.pop_back();
    if (number.back() == '.' || number.back() == ',')
        number.pop_back();
}

} // namespace

std::string IParamValueToText::GetText(double value) const {
    char* text = nullptr;
    ToText(value, &text);
    const std::unique_ptr<char[]> owner(text);
    return TextOrEmpty(text);
}

double RoundToSignificantDigits(double value, int digits) {
    if (value < 0)
        return -RoundToSignificantDigits(-value, digits);
    if (value == 0 || !std::isfinite(value))
        return value;
    if (digits <= 0)
        return std::floor(value + 0.5);
    const double scale = std::pow(10.0, digits - std::floor(std::log10(value) + 1));
    const double scaled = value * scale;
    return std::isfinite(scaled) ? std::floor(scaled + 0.5) / scale : value;
}

CParamValueToText::CParamValueToText(const char* format, bool useSIPrefix, const char* textTemplate)
    : m_settings{TextOrEmpty(textTemplate), TextOrEmpty(format), useSIPrefix} {
}

void CParamValueToText::ToText(double value, char** text) const {
    *text = Core::DuplicateText(ExpandTemplate(value).c_str());
}

bool CParamValueToText::FromText(const char* text, double* value) const {
    return TextToParamValue(text, value, kParamTypeReal);
}

template <class T>
void CParamValueToText::Change(T& setting, const T& value) {
    if (StoreIfChanged(setting, value))
        NotifyChange();
}

void CParamValueToText::SetTemplate(const char* textTemplate) {
    Change<std::string>(m_settings.textTemplate, TextOrEmpty(textTemplate));
}

void CParamValueToText::SetFormat(const char* format) {
    Change<std::string>(m_settings.format, TextOrEmpty(format));
}

void CParamValueToText::SetUseSIPrefix(bool use) {
    Change(m_settings.useSIPrefix, use);
}

void CParamValueToText::SetSignificantDigits(int digits) {
    Change(m_settings.significantDigits, digits);
}

void CParamValueToText::SetDropTrailingZeros(bool drop) {
    Change(m_settings.dropTrailingZeros, drop);
}

void CParamValueToText::SetAddSpaceAfterValue(bool add) {
    Change(m_settings.addSpaceAfterValue, add);
}

std::optional<std::string> CParamValueToText::ExpandPlaceholder(std::string_view placeholder, double value) const {
    if (placeholder == "{value}")
        return FormatNumber(value);
    return std::nullopt;
}

std::string CParamValueToText::FormatNumber(double value) const {
    const int digits = m_settings.significantDigits;
    if (digits > 0)
        value = RoundToSignificantDigits(value, digits);
    const SIPrefix prefix = m_settings.useSIPrefix ? ChoosePrefix(value) : kNoPrefix;

    std::string number = PrintValue(GetFormat(), value * prefix.factor);
    if (m_settings.dropTrailingZeros)
        DropTrailingZeros(number, digits > 0 ? static_cast<size_t>(digits) + 1 : 1);
    if (m_settings.addSpaceAfterValue)
        number += ' ';
    return number + prefix.letter;
}

std::string CParamValueToText::ExpandTemplate(double value) const {
    std::string text;
    std::string_view rest = m_settings.textTemplate;
    for (size_t open = rest.find('{'); open != rest.npos; open = rest.find('{')) {
        const std::string_view literal = rest.substr(0, open);
        text += literal;
        rest.remove_prefix(open);
        if (rest.starts_with("{{")) {
            text += '{';
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        if (close == rest.npos)
            break;
        const std::string_view placeholder = rest.substr(0, close + 1);
        const std::optional<std::string> expanded = ExpandPlaceholder(placeholder, value);
        // A value without a unit ends where its number does: "1.0", not "1.0 ", which would show as a double blank
        // wherever the text stands in a sentence, and as an offset where it is aligned to the right.
        if (expanded && expanded->empty() && placeholder == "{unit}" && literal.ends_with(' '))
            text.pop_back();
        text += expanded.value_or(std::string(placeholder));
        rest.remove_prefix(placeholder.size());
    }
    return text += rest;
}

CParamValueToTextWithOffText::CParamValueToTextWithOffText(double limit, const char* format, const char* offText,
                                                           bool useSIPrefix, const char* textTemplate)
    : CParamValueToText(format, useSIPrefix, textTemplate), m_offText(TextOrEmpty(offText)), m_limit(limit) {
}

void CParamValueToTextWithOffText::ToText(double value, char** text) const {
    if (IsOff(value, m_limit))
        *text = Core::DuplicateText(m_offText.c_str());
    else
        CParamValueToText::ToText(value, text);
}

bool CParamValueToTextWithOffText::FromText(const char* text, double* value) const {
    if (m_offText != TextOrEmpty(text))
        return CParamValueToText::FromText(text, value);
    *value = m_limit;
    return true;
}

} // namespace Quarx::DataModel::Objects
