#pragma once

#include "SkinEngine/model/SkinModelFactory.h"
#include "foundation/runtime/AppModelConnect.h"

// The model as custom actions and custom widgets see it in each pass. Both views are made on the stack for one call.
namespace Quarx::AppEngine {

class CBaseAppModel : public virtual IAppModelConnect {
public:
    System::IThreadInvoker* GetThreadInvoker() override { return m_factory.GetModel().GetThreadInvoker(); }
    System::ITimerProvider* GetTimerProvider() override { return m_factory.GetModel().GetTimerProvider(); }

protected:
    explicit CBaseAppModel(CSkinModelFactory& factory) : m_factory(factory) {}

    CSkinModelFactory& m_factory;
};

/// Notes every identifier as referenced, and finds nothing.
class CPreProAppModel : public CBaseAppModel {
public:
    explicit CPreProAppModel(CSkinModelFactory& factory) : CBaseAppModel(factory) {}

    Runtime::IDynamicObject* FindObject(const char* id) override {
        m_factory.GetReferencedNames().Expose(id);
        return nullptr;
    }
};

class CLinkAppModel : public CBaseAppModel {
public:
    /// `release` runs whenever an object that was handed out is removed; see `ISkinModel::AddBinding`.
    CLinkAppModel(CSkinModelFactory& factory, std::function<void()> release)
        : CBaseAppModel(factory), m_release(std::move(release)) {}

    Runtime::IDynamicObject* FindObject(const char* id) override {
        Runtime::IDynamicObject* object = m_factory.GetObjects().FindObject(id);
        if (object)
            m_factory.GetModel().AddBinding(m_factory.GetRootModel(), id, m_release);
        return object;
    }

private:
    std::function<void()> m_release;
};

} // namespace Quarx::AppEngine
