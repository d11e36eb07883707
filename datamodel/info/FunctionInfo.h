#pragma once

#include "datamodel/Helpers.h"
#include "datamodel/info/ParamInfo.h"
#include "foundation/core/Connection.h"

#include <array>
#include <memory>

namespace Quarx::DataModel::Objects {

/// What the descriptions of curves and surfaces share: axes whose changes count as the record's own, and a default
/// function. The last axis describes the function's values. Without a default function of its own the record answers
/// a `Constant` at that axis's default.
template <class Function, class Constant, size_t AxisCount>
class TFunctionInfo : public CObjectInfo {
protected:
    using Axes = std::array<const IConstParamInfo*, AxisCount>;

    TFunctionInfo(const char* name, const char* comment) : CObjectInfo(name, comment) {
        for (size_t axis = 0; axis < AxisCount; ++axis)
            m_axisListeners[axis] = {m_axes[axis].GetChangedEvent(), [this] { OnAxisInfoChanged(); }};
    }

    TFunctionInfo(const TFunctionInfo& source) : TFunctionInfo(source.GetName(), source.GetComment()) {
        m_axes = source.m_axes;
        StoreDefault(source.m_default.get());
    }

    CParamInfo& Axis(size_t axis) { return m_axes[axis]; }
    const CParamInfo& Axis(size_t axis) const { return m_axes[axis]; }

    const Function& GetDefaultOrConstant() const {
        if (m_default)
            return *m_default;
        if (!m_generatedDefault)
            m_generatedDefault = std::make_unique<Constant>(m_axes.back().GetDefault());
        return *m_generatedDefault;
    }

    /// Keeps a clone, made before anything is freed: the argument may be this record's own default.
    void StoreDefault(const Function* function) {
        m_default.reset(function ? function->Clone() : nullptr);
        m_generatedDefault.reset();
    }

    /// Replaces every field and notifies once.
    void CopyFields(const IConstObjectInfo& texts, const Axes& axes, const Function* defaultFunction) {
        StoreDefault(defaultFunction);
        CopySilently(texts);
        {
            const CScopedFlag copying(m_copying);
            for (size_t axis = 0; axis < AxisCount; ++axis)
                m_axes[axis].CopyFrom(*axes[axis]);
        }
        OnAxisInfoChanged();
    }

private:
    void OnAxisInfoChanged() {
        m_generatedDefault.reset();
        if (!m_copying)
            NotifyChange();
    }

    std::array<CParamInfo, AxisCount> m_axes;
    std::array<Core::CConnection, AxisCount> m_axisListeners;
    std::unique_ptr<const Function> m_default;
    mutable std::unique_ptr<const Function> m_generatedDefault;
    bool m_copying = false;
};

} // namespace Quarx::DataModel::Objects
