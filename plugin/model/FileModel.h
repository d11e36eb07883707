#pragma once

#include "SkinEngine/model/SkinModel.h"
#include "foundation/system/MemMessageLog.h"

namespace Quarx::System {
class CMessageLoop;
}

namespace Quarx::Audio::Plugin {

/// [owner] A model that was built from a file. Its owner is the thread that serves it.
class CFileModel {
public:
    using Builder = std::function<bool(const char* path, AppEngine::ISkinModel& model, Core::IMessageLog* log)>;

    /// Null when there is no such file, and when it is broken, which is reported on the standard output.
    static std::unique_ptr<CFileModel> Load(const char* path, System::CMessageLoop& thread, const Builder& build);

    explicit CFileModel(System::CMessageLoop& thread);

    AppEngine::CSkinModel& Get() { return m_model; }

private:
    void PrintErrors(const char* path) const;

    CoreUtilities::CMemMessageLog m_log;
    AppEngine::CSkinModel m_model;
};

} // namespace Quarx::Audio::Plugin
