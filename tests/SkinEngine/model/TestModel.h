#pragma once

#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinParser.h"
#include "foundation/core/EventProvider.h"
#include "foundation/system/MemMessageLog.h"
#include "tests/support/system/ManualThreadInvoker.h"
#include "tests/support/system/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <stdexcept>

namespace Quarx::Testing {

using Texts = std::vector<std::string>;
using Names = std::set<std::string>;

inline constexpr const char* kParsingFailed = "Fatal error: model parsing failed";

inline std::string IdentifierTaken(const std::string& id) {
    return "'" + id + "' : this object identifier already exists, use another identifier.";
}

inline Names NamesIn(const AppEngine::ISkinDynamicObjectsDictionary& objects) {
    Names names;
    AppEngine::ForEachEntry(objects, [&names](const char* id, auto&) { names.insert(id); });
    return names;
}

/// An event that counts the listeners added to it: a removal of a listener looks at all that its event holds, so
/// that many on one event take time in the square of their number.
struct CListenerCountingEvent final : Core::CEventProvider {
    void AddListener(Core::ICommand* listener) override {
        ++added;
        CEventProvider::AddListener(listener);
    }

    std::size_t added = 0;
};

/// A model with its factory, its log, and timers and an invoker that the test drives.
struct CTestModel {
    /// The elements are the content of a MODEL. Without the pre-parse pass every name counts as referenced.
    bool Load(const std::string& elements, bool preParse = false) {
        return factory.ParseModelText(("<MODEL>" + elements + "</MODEL>").c_str(), preParse);
    }

    bool Has(const char* id) const { return model.GetObjects().FindObject(id) != nullptr; }

    template <class Interface>
    Interface* Find(const char* id) const {
        return AppEngine::GetSkinObject<Interface>(model.GetObjects(), id, false);
    }

    /// Ends the test when there is no such object.
    template <class Interface>
    Interface& Get(const char* id) const {
        if (auto* object = Find<Interface>(id))
            return *object;
        throw std::runtime_error(std::string("no object of that kind: ") + id);
    }

    DataModel::ICaptureParam& Param(const char* id) const { return Get<DataModel::ICaptureParam>(id); }
    DataModel::ICaptureString& String(const char* id) const { return Get<DataModel::ICaptureString>(id); }
    double Value(const char* id) const { return Get<DataModel::IConstCaptureParam>(id).GetValue(); }
    std::string Text(const char* id) const { return Get<DataModel::IConstCaptureString>(id).GetValue(); }

    Texts Messages(Core::IMessageLog::EKind kind) const {
        Texts texts;
        for (const auto& message : log.GetMessages()) {
            if (message.kind == kind)
                texts.emplace_back(message.text.c_str());
        }
        return texts;
    }

    Texts Errors() const { return Messages(Core::IMessageLog::kError); }
    Texts Warnings() const { return Messages(Core::IMessageLog::kWarning); }

    CManualTimerProvider timers;
    CManualThreadInvoker invoker;
    CoreUtilities::CMemMessageLog log;
    AppEngine::CSkinModel model{&timers, &invoker, &log};
    AppEngine::CSkinParser parser{&log};
    AppEngine::CSkinModelFactory factory{&log, parser, model};
};

} // namespace Quarx::Testing
