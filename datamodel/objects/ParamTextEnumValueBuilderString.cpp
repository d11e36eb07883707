/*
 * Keeps the texts of a parameter's values in step with an edited string. Storing a string hands it
 * to the enum converter and points the description at that converter, or at the default one for an
 * empty string. A change of the description sets the texts again if its rounded minimum has moved.
 */
#include "datamodel/objects/ParamTextEnumValueBuilderString.h"

#include "foundation/core/Numbers.h"
#include "math/FunctionsLibrary.h"

namespace Quarx::DataModel::Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* paramInfo,
                                                                   IParamValueToText* defaultConverter)
    : m_defaultConverter(defaultConverter), m_paramInfo(paramInfo) {
    if (defaultConverter)
        paramInfo->SetValueToText(defaultConverter, false);
    Core::IEventProvider& changed = paramInfo->GetChangedEvent();
    m_paramInfoLifetime = changed.WatchLifetime();
    changed.AddListener(&m_paramInfoListener);
}

void CParamTextEnumValueBuilderString::Disconnect() {
    IParamInfo* const paramInfo = std::exchange(m_paramInfo, nullptr);
    // The destructor calls this again after an explicit call, and then finds null. A description
    // that is already gone must not be touched.
    if (paramInfo && !m_paramInfoLifetime.expired())
        paramInfo->GetChangedEvent().PurgeListener(&m_paramInfoListener);
    m_paramInfoLifetime.reset();
}

void CParamTextEnumValueBuilderString::StoreString(const char* text) {
    CCaptureString::StoreString(text);
    // After `Disconnect` the string is still stored but no longer reaches the description.
    if (!m_paramInfo)
        return;
    m_enumConverter.SetTexts(GetValue(), GetFirstValue());
    const bool useDefault = *GetValue() == '\0' && m_defaultConverter;
    m_paramInfo->SetValueToText(useDefault ? m_defaultConverter.get() : &m_enumConverter, false);
}

int CParamTextEnumValueBuilderString::GetFirstValue() const {
    return Core::SaturateToInt(Math::FunctionsLibrary::Round(m_paramInfo->GetMin()));
}

void CParamTextEnumValueBuilderString::OnParamInfoChanged() {
    if (GetFirstValue() != m_enumConverter.GetFirstValue())
        m_enumConverter.SetTexts(GetValue(), GetFirstValue());
}

} // namespace Quarx::DataModel::Objects
