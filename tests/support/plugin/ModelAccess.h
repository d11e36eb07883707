#pragma once

#include "SkinEngine/model/SkinModel.h"
#include "SkinEngine/model/SkinObject.h"
#include "foundation/system/ThreadInvoker.h"

#include <future>
#include <stdexcept>

namespace Quarx::Testing {

/// Reads and writes the objects of a model that another thread serves, and waits for that thread each time.
class CModelAccess {
public:
    /// Ends the test when there is no model.
    explicit CModelAccess(AppEngine::ISkinModel* model) : m_model(model) {
        if (!model)
            throw std::runtime_error("the model did not load");
    }

    /// Answers `use(object)`. Ends the test when there is no such object.
    template <class Interface>
    auto With(const char* id, auto use) const {
        std::packaged_task task([&] {
            if (auto* object = AppEngine::GetSkinObject<Interface>(m_model->GetObjects(), id, false))
                return use(*object);
            throw std::runtime_error(std::string("no object of that kind: ") + id);
        });
        auto result = task.get_future();
        m_model->GetThreadInvoker()->InvokeAndWait(new Core::CLambdaCommand([&task] { task(); }), true);
        return result.get();
    }

    double Value(const char* id) const {
        return With<DataModel::IConstCaptureParam>(id, [](auto& param) { return param.GetValue(); });
    }

    void Set(const char* id, double value) const {
        With<DataModel::ICaptureParam>(id, [value](auto& param) { param.SetValue(value); });
    }

    /// Returns once `holds(object)`, which is asked now and after each change of the object.
    template <class Interface>
    void Await(const char* id, auto holds) const {
        std::promise<void> held;
        const std::future<void> done = held.get_future();
        Core::CConnection listener;
        With<Interface>(id, [&](Interface& object) {
            const auto check = [&] {
                if (!holds(object))
                    return;
                listener.Disconnect();
                held.set_value();
            };
            listener = {object.GetValueChangedEvent(), check};
            check();
        });
        done.wait();
        With<Interface>(id, [](Interface&) {}); // the listener has returned before its captures go
    }

private:
    AppEngine::ISkinModel* m_model;
};

} // namespace Quarx::Testing
