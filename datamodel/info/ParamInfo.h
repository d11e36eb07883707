#pragma once

#include "datamodel/info/ParamType.h"
#include "datamodel/info/ParamValueToText.h"
#include "datamodel/info/PositionMapper.h"
#include "foundation/core/ObjectInfo.h"
#include "foundation/core/Ownership.h"
#include "foundation/runtime/TypeInfo.h"

#include <string>

namespace Quarx::DataModel::Objects {

class CParamInfo;

/// Describes a numeric value. Texts are never null.
class IConstParamInfo : public virtual IConstObjectInfo {
public:
    using Record = CParamInfo;

    /// One of EParamType.
    virtual int GetType() const = 0;
    virtual const char* GetUnit() const = 0;
    virtual const IParamValueToText& GetValueToText() const = 0;
    virtual const IParamPositionMapper& GetPositionMapper() const = 0;
    virtual double GetMin() const = 0;
    virtual double GetDefault() const = 0;
    virtual double GetMax() const = 0;
};

/// The numeric setters notify only on a change and ignore a NaN; all others notify every time.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo {
public:
    virtual void SetType(int type) = 0;
    virtual void SetUnit(const char* unit) = 0;
    virtual void SetMin(double minimum) = 0;
    virtual void SetDefault(double value) = 0;
    virtual void SetMax(double maximum) = 0;

    /// The converter is not null. A borrowed one must stay alive while the description uses it.
    virtual void SetValueToText(IParamValueToText* converter, bool owned) = 0;

    /// Copies every field, clones the converter and the mapper, and notifies once.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
    void Assign(const IConstParamInfo& source) { CopyFrom(source); }
};

/// The standard description. Only its built-in linear mapper follows the type and the range: a mapper that was given
/// or cloned from another description keeps the limits that it was made with.
class CParamInfo : public CObjectInfo, public virtual IParamInfo {
public:
    /// Takes over the converter and the mapper; null chooses the type's plain format and the linear mapper.
    explicit CParamInfo(int type = kParamTypeReal, double minimum = 0, double maximum = 0, double defaultValue = 0,
                        const char* name = "", const char* unit = "", const char* comment = "",
                        IParamValueToText* converter = nullptr, IParamPositionMapper* mapper = nullptr);
    CParamInfo(const IConstParamInfo& source);
    CParamInfo(const CParamInfo& source) : CParamInfo(static_cast<const IConstParamInfo&>(source)) {}
    CParamInfo& operator=(const CParamInfo& source);

    int GetType() const override { return m_type; }
    const char* GetUnit() const override { return m_unit.c_str(); }
    const IParamValueToText& GetValueToText() const override { return *m_valueToText; }
    const IParamPositionMapper& GetPositionMapper() const override { return *m_positionMapper; }
    double GetMin() const override { return m_minimum; }
    double GetDefault() const override { return m_default; }
    double GetMax() const override { return m_maximum; }

    void SetType(int type) override;
    void SetUnit(const char* unit) override;
    void SetMin(double minimum) override;
    void SetDefault(double value) override;
    void SetMax(double maximum) override;
    void SetValueToText(IParamValueToText* converter, bool owned) override;
    void CopyFrom(const IConstParamInfo& source) override;

    /// The mapper is not null. A borrowed one must stay alive while the description uses it.
    virtual void SetPositionMapper(IParamPositionMapper* mapper, bool owned);

private:
    void OnRangeChanged();

    int m_type;
    double m_minimum;
    double m_maximum;
    double m_default;
    std::string m_unit;
    CLinearPositionMapper m_linearMapper;
    Core::TOwnership<IParamValueToText> m_valueToText;
    Core::TOwnership<IParamPositionMapper> m_positionMapper;
};

} // namespace Quarx::DataModel::Objects

QUARX_TYPE_INFO(Quarx::DataModel::Objects::IConstParamInfo, "IConstParamInfo",
                "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}");
