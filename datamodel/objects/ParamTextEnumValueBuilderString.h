#pragma once

#include "datamodel/info/EnumToText.h"
#include "datamodel/objects/CaptureString.h"
#include "foundation/core/Command.h"

#include <memory>

namespace Quarx::DataModel::Objects {

/// A string whose entries, separated by ";", are the texts of a parameter's values from its minimum on.
/// The description borrows the converters of this object: it must not format or be copied once this object is gone.
class CParamTextEnumValueBuilderString : public CCaptureString, public virtual TIWrapperOf<ICaptureString> {
public:
    /// Borrows the description. Takes over the converter, if any, which serves while the string is empty.
    CParamTextEnumValueBuilderString(IParamInfo* paramInfo, IParamValueToText* defaultConverter);
    ~CParamTextEnumValueBuilderString() override { Disconnect(); }

    void SetCaseSensitive(bool sensitive) { m_enumConverter.SetCaseSensitive(sensitive); }
    void Disconnect() override;

protected:
    void StoreString(const char* text) override;

private:
    int GetFirstValue() const;
    void OnParamInfoChanged();

    CEnumToText m_enumConverter;
    std::unique_ptr<IParamValueToText> m_defaultConverter;
    IParamInfo* m_paramInfo;
    /// On the description's changed event while the description is connected and alive. A command of its own and a
    /// watch, where a connection would take a block for each builder.
    Core::TCommand<CParamTextEnumValueBuilderString> m_paramInfoListener{
        this, &CParamTextEnumValueBuilderString::OnParamInfoChanged};
    Core::CLifetime::Watcher m_paramInfoLifetime;
};

} // namespace Quarx::DataModel::Objects
