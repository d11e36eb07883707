#pragma once

#include "SkinEngine/model/SkinModel.h"

#include <string>

namespace Quarx::AppEngine {

/// Binds something to a model object that is known only by name, once every object exists. `Source` is the interface
/// asked of the object, or `Runtime::IDynamicObject` for an object of any kind. `Connect` answers whether it accepts a
/// `Source&`, and `Release` takes one. A skin queues one command for each end of every link, so a command keeps both
/// functions and a short identifier inside itself, in one block of memory.
template <class Source, class Connect = std::function<bool(Source&)>, class Release = std::function<void(Source&)>>
class TConnectCommand final : public Core::TIReturnCommand<bool> {
public:
    /// The identifier, which may be null, is looked up in `holder`. If it is later removed from there, as the objects
    /// of a collection's item are, `release` runs and must let go of the object; see `ISkinModel::AddBinding`.
    /// `owner` is the model that what is bound lives with.
    TConnectCommand(ISkinModel& owner, ISkinModel& holder, const char* id, Connect connect, Release release)
        : m_owner(owner), m_holder(holder), m_id(id ? id : ""), m_connect(std::move(connect)),
          m_release(std::move(release)) {}

    /// False when the object is missing or of another kind, which is logged, or when `connect` refuses it.
    bool Execute() override {
        Source* const source = GetSkinObject<Source>(m_holder.GetObjects(), m_id.c_str());
        if (!source || !m_connect(*source))
            return false;
        m_owner.AddBinding(m_holder, m_id.c_str(), [release = m_release, source] { release(*source); });
        return true;
    }

private:
    ISkinModel& m_owner;
    ISkinModel& m_holder;
    std::string m_id;
    Connect m_connect;
    Release m_release;
};

} // namespace Quarx::AppEngine
