#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/model/elements/ModelElement.h"
#include "SkinEngine/parser/SkinParser.h"
#include "datamodel/info/EnumToText.h"
#include "datamodel/objects/ParamTextEnumValueBuilderString.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel;
using namespace DataModel::Objects;
using Core::CCharString;

namespace {

constexpr const char* kAliveId = "alive";
constexpr const char* kRefreshTimeAttribute = "refresh_time_ms";
constexpr int kNoRefreshTime = -1;
constexpr double kMaxRefreshTime = 1000000;

/// Whether the text is what printf takes between "%" and "f": flags, a width and a precision, each optional.
bool IsValidValueFormat(std::string_view text) {
    constexpr size_t kMaxDigits = 4; // printf works through the whole width, however little of it is kept
    constexpr const char* kDigits = "0123456789";
    const auto skip = [&text](const char* characters, size_t most) {
        text.remove_prefix(std::min({text.find_first_not_of(characters), text.size(), most}));
    };
    skip("#+- 0", text.size());
    skip(kDigits, kMaxDigits);
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        skip(kDigits, kMaxDigits);
    }
    return text.empty();
}

} // namespace

bool CSkinModelFactory::StartModelElement(const Attributes& attributes) {
    ReadRefreshTimes(attributes);
    m_model.SetId(attributes.GetValue("id"));
    if (!m_parent && !m_model.GetObjects().FindObject(kAliveId)) {
        PublishParam(kAliveId, SPropertyDescription::Switch(true, "asleep;alive"), &m_model, &Core::IEnable::IsEnabled,
                     &Core::IEnable::Enable, nullptr, nullptr, &m_model.GetEnabledChangedEvent());
    }
    return true;
}

void CSkinModelFactory::ReadRefreshTimes(const Attributes& attributes) {
    const int generalTime = GetIntAttribute(attributes, kRefreshTimeAttribute, kNoRefreshTime);
    ForEachEntry(m_model.GetObjects(), [&](const char* id, Runtime::IDynamicObject& object) {
        auto* timed = Runtime::QueryInterface<Core::IRefreshTime>(&object);
        if (!timed)
            return;
        const int ownTime = GetIntAttribute(attributes, CCharString(id) + "_refresh_time", kNoRefreshTime);
        const int time = ownTime != kNoRefreshTime ? ownTime : generalTime;
        if (time != kNoRefreshTime)
            timed->SetRefreshTime(time);
    });
}

CCharString CSkinModelFactory::GetPublishedName(const Attributes& attributes, const char* property) const {
    const char* id = GetElementId(attributes);
    if (!id)
        return {};
    const CCharString name = CCharString(id) + "." + property;
    return IsReferenced(name) ? name : CCharString();
}

void CSkinModelFactory::DescribeProperty(CParamInfo& info, const char* name, const SPropertyDescription& description) {
    info.SetName(description.name ? description.name : name);
    info.SetUnit(description.unit);
    info.SetMin(description.minimum);
    info.SetMax(description.maximum);
    if (description.valueTexts)
        info.SetValueToText(new CEnumToText(description.valueTexts, description.firstValue), true);
    else if (description.format)
        info.SetValueToText(new CParamValueToText(description.format), true);
    info.SetDefault(description.defaultValue);
    info.SetType(description.type);
}

bool CSkinModelFactory::ReadLinkEnds(const Attributes& attributes, CCharString& from, CCharString& to) const {
    from = attributes.GetValue("from");
    to = attributes.GetValue("to");
    return CheckEnds("link", "from", from, "to", to);
}

bool CSkinModelFactory::ReadConnectionEnds(const Attributes& attributes, CCharString& first,
                                           CCharString& second) const {
    first = attributes.GetValue("id1");
    second = attributes.GetValue("id2");
    return CheckEnds("connection", "id1", first, "id2", second);
}

bool CSkinModelFactory::CheckEnds(const char* what, const char* firstName, const char* first, const char* secondName,
                                  const char* second) const {
    if (*first && *second)
        return true;
    return m_report.Error(CCharString(m_parser.GetCurrentElementName()) + ": invalid " + what + ", missing " +
                          (*second ? firstName : secondName) + " attribute.");
}

int CSkinModelFactory::ParseParamType(const Attributes& attributes, const char* attributeName) {
    const CCharString type = attributes.GetValue(attributeName);
    if (type == "boolean")
        return kParamTypeBoolean;
    return type == "integer" || type == "enumeration" ? kParamTypeInteger : kParamTypeReal;
}

bool CSkinModelFactory::ReadNameAndComment(IObjectInfo& info, const Attributes& attributes, const char* prefix) {
    info.SetName(attributes.GetValue(ConcatenateTexts(prefix, "name")));
    info.SetDescription(attributes.GetValue(ConcatenateTexts(prefix, "comment")));
    return true;
}

bool CSkinModelFactory::ReadValueFormat(CParamValueToText& converter, const Attributes& attributes) const {
    if (const char* format = attributes.GetValue("value_format")) {
        if (IsValidValueFormat(format)) {
            converter.SetFormat(CCharString("%") + format + "f");
        } else {
            m_report.Warning(CCharString(m_parser.GetCurrentElementName()) + ", '" + format +
                             "' : Invalid value format. Using default.");
        }
    }
    if (const char* content = attributes.GetValue("content"))
        converter.SetTemplate(content);
    converter.SetUseSIPrefix(IsTrue(attributes, "value_suffix"));
    converter.SetDropTrailingZeros(IsTrue(attributes, "drop_trailing_zeros"));
    converter.SetSignificantDigits(GetIntAttribute(attributes, "significant_digits", -1));
    converter.SetAddSpaceAfterValue(IsTrue(attributes, "add_space_after_value"));
    return true;
}

void CSkinModelFactory::ReadPersistentExposed(const char* name, const Attributes& attributes) {
    if (IsTrue(attributes, "persistent"))
        MakeObjectPersistent(name);
    if (IsTrue(attributes, "exposed"))
        GetExposedNames().Expose(name);
}

bool CSkinModelFactory::ReadParamAttributes(IParamInfo& info, const Attributes& attributes, const char* prefix) {
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    info.SetType(ParseParamType(attributes, prefixed("type")));
    if (IsTwoStateType(info.GetType())) {
        info.SetMin(0);
        info.SetMax(1);
    }
    info.SetMax(GetDoubleAttribute(attributes, prefixed("max"), info.GetMax()));
    info.SetMin(GetDoubleAttribute(attributes, prefixed("min"), info.GetMin()));
    info.SetDefault(GetDoubleAttribute(attributes, prefixed("default"), info.GetDefault()));
    info.SetUnit(TextOrEmpty(attributes.GetValue(prefixed("unit"))));
    ReadNameAndComment(info, attributes, prefix);
    return ReadValueTexts(info, attributes, prefix);
}

bool CSkinModelFactory::ReadAxes(CCurveInfo& info, const Attributes& attributes) {
    const bool read = ReadParamAttributes(info.GetXInfo(), attributes, "x_");
    return ReadParamAttributes(info.GetYInfo(), attributes, "y_") && read;
}

bool CSkinModelFactory::ReadAxes(CSurfaceInfo& info, const Attributes& attributes) {
    bool read = ReadParamAttributes(info.GetXInfo(), attributes, "x_");
    read &= ReadParamAttributes(info.GetYInfo(), attributes, "y_");
    return ReadParamAttributes(info.GetZInfo(), attributes, "z_") && read;
}

bool CSkinModelFactory::ReadValueTexts(IParamInfo& info, const Attributes& attributes, const char* prefix) {
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    auto converter = std::make_unique<CParamValueToText>("%.1f");
    ReadValueFormat(*converter, attributes);
    auto texts = std::make_unique<CParamTextEnumValueBuilderString>(&info, converter.release());
    texts->SetCaseSensitive(IsTrue(attributes, prefixed("case_sensitive")));
    texts->GetInfo().SetName("Enum Values");

    const CCharString listAttribute = prefixed("enum_values");
    const char* list = attributes.GetValue(listAttribute);
    if (list && IsAttributeEqual(attributes, prefixed("type"), "enumeration")) {
        const int span = CCharString(list).CountOccurrences(";");
        if (attributes.GetValue(prefixed("max")) && Differs(info.GetMax() - info.GetMin(), span))
            m_report.Warning("the number of values in the enumeration list is different from specified min/max range");
        info.SetMax(info.GetMin() + span);
        texts->GetInfo().SetDefaultValue(list);
        texts->SetValue(list);
    }

    if (const CCharString name = GetPublishedName(attributes, listAttribute); !name.IsEmpty())
        return m_model.AddDisconnectableString(name, texts.release(), &GetReferencedNames(), true);
    m_model.AddDisconnectable(texts.release(), true);
    return true;
}

bool CSkinModelFactory::ReadEnabledAttribute(Core::IEnable& object, const Attributes& attributes, const char* prefix) {
    const CCharString name = ConcatenateTexts(prefix, "enabled");
    object.Enable(!IsAttributeEqual(attributes, name, "false"));
    // Asked for only when published: many objects make their switch's event on demand.
    const CCharString published = GetPublishedName(attributes, name);
    return published.IsEmpty() ||
           PublishParam(published, SPropertyDescription::Switch(object.IsEnabled(), "disabled;enabled"), &object,
                        &Core::IEnable::IsEnabled, &Core::IEnable::Enable, nullptr, nullptr,
                        &object.GetEnabledChangedEvent());
}

bool CSkinModelFactory::ReadReverseAttribute(IReverse& object, const Attributes& attributes, const char* prefix) {
    const CCharString name = ConcatenateTexts(prefix, "reverse");
    object.SetReverse(IsTrue(attributes, name));
    const CCharString published = GetPublishedName(attributes, name);
    return published.IsEmpty() ||
           PublishParam(published, SPropertyDescription::Switch(object.IsReverse(), "normal;reverse"), &object,
                        &IReverse::IsReverse, &IReverse::SetReverse, nullptr, nullptr,
                        &object.GetReverseChangedEvent());
}

bool CSkinModelFactory::ReadRefreshTimeAttribute(Core::IRefreshTime& object, const Attributes& attributes,
                                                 const char* attributeName) {
    const char* name = attributeName ? attributeName : kRefreshTimeAttribute;
    const int builtInTime = object.GetRefreshTime();
    object.SetRefreshTime(GetIntAttribute(attributes, name, builtInTime));
    const SPropertyDescription description{kParamTypeInteger, 0, kMaxRefreshTime, double(builtInTime), "ms"};
    return PublishProperty(attributes, name, description, &object, &Core::IRefreshTime::GetRefreshTime,
                           &Core::IRefreshTime::SetRefreshTime);
}

} // namespace Quarx::AppEngine
