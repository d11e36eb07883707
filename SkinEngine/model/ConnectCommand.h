#pragma once

#include "SkinEngine/model/SkinModel.h"

namespace Quarx::AppEngine {

/// Binds something to a model object that is known only by name, once every object exists. `Source` is the interface
/// asked of the object, or `Runtime::IDynamicObject` for an object of any kind.
template <class Source>
class TConnectCommand final : public Core::TIReturnCommand<bool> {
public:
    using Connect = std::function<bool(Source&)>;
    using Release = std::function<void(Source&)>;

    /// The identifier, which may be null, is looked up in `holder`. If it is later removed from there, as the objects
    /// of a collection's item are, `release` runs and must let go of the object; see `ISkinModel::AddBinding`.
    /// `owner` is the model that what is bound lives with.
    TConnectCommand(ISkinModel& owner, ISkinModel& holder, const char* id, Connect connect, Release release)
        : m_owner(owner), m_holder(holder), m_id(id), m_connect(std::move(connect)), m_release(std::move(release)) {}

    /// False when the object is missing or of another kind, which is logged, or when `connect` refuses it.
    bool Execute() override {
        Source* const source = GetSkinObject<Source>(m_holder.GetObjects(), m_id);
        if (!source || !m_connect(*source))
            return false;
        m_owner.AddBinding(m_holder, m_id, [release = m_release, source] { release(*source); });
        return true;
    }

private:
    ISkinModel& m_owner;
    ISkinModel& m_holder;
    Core::CCharString m_id;
    Connect m_connect;
    Release m_release;
};

} // namespace Quarx::AppEngine
