#include "plugin/model/FileModel.h"

#include "foundation/system/Files.h"
#include "foundation/system/MessageLoop.h"

namespace Quarx::Audio::Plugin {

// The timers of all models are serialized, so the thread wakes once a period however many instances there are.
CFileModel::CFileModel(System::CMessageLoop& thread) : m_model(&thread.GetTimerSerializer(), &thread, &m_log) {
}

std::unique_ptr<CFileModel> CFileModel::Load(const char* path, System::CMessageLoop& thread, const Builder& build) {
    if (!System::FileExists(path))
        return nullptr;

    auto file = std::make_unique<CFileModel>(thread);
    if (!build(path, file->m_model, &file->m_log)) {
        file->PrintErrors(path);
        return nullptr;
    }
    // Nobody would read what restored states report from now on.
    file->m_model.SetMessageLog(nullptr);
    file->m_log.Clear();
    return file;
}

void CFileModel::PrintErrors(const char* path) const {
    for (const auto& message : m_log.GetMessages()) {
        if (message.kind == Core::IMessageLog::kError)
            m_log.PrintMessage({message.kind, Core::CCharString(path) + ": " + message.text, message.level});
    }
}

} // namespace Quarx::Audio::Plugin
