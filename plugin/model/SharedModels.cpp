/*
 * Keeps two models per data path, shared by the plug-in instances, and stores the state of each in
 * its own XML document. A change marks the model and starts a timer; the timer or the destructor
 * then writes the document.
 */
#include "plugin/model/SharedModels.h"

#include "SkinEngine/model/SkinModelFactory.h"
#include "foundation/serialization/XmlDataObject.h"
#include "foundation/system/MessageLoop.h"
#include "plugin/state/Documents.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr int kVersion = 1;
constexpr int kWriteDelayMilliseconds = 1000;

} // namespace

CStoredModel::CStoredModel(System::CMessageLoop& thread, const char* modelFile, const char* stateFile,
                           const char* rootName)
    : m_thread(thread), m_stateFile(stateFile), m_rootName(rootName),
      m_file(CFileModel::Load(modelFile, thread, AppEngine::LoadModelFromFile)) {
    if (!m_file)
        return;
    ReadState();
    // Connected after the read, so that what the restore itself notifies does not count as a
    // change.
    m_stateListener = {Get()->GetStateChangedEvent(), [this] { OnStateChanged(); }};
}

CStoredModel::~CStoredModel() {
    // Runs while the members still exist, and leaves no timer that refers to the command.
    WriteChanges();
}

void CStoredModel::ReadState() {
    Serialization::CXmlDataObject document(m_rootName);
    // A document that is absent, has another root or a newer version leaves the model as its file
    // built it.
    if (document.LoadFile(m_stateFile) && HasRoot(document, m_rootName) && HasVersionUpTo(document, kVersion))
        Get()->DeSerializeFrom(document);
}

void CStoredModel::OnStateChanged() {
    m_isChanged = true;
    // Later changes do not postpone the write: those at 0 and 900 ms both go out at about 1000 ms.
    if (!std::exchange(m_isWriteDue, true))
        m_thread.SetTimer(kWriteDelayMilliseconds, &m_writeChanges);
}

// After a failure the next change, or the end, tries again.
void CStoredModel::WriteChanges() {
    m_thread.KillTimer(&m_writeChanges, false);
    m_isWriteDue = false;
    // This also covers a model without a file: nothing listens to it, so the flag stays false and
    // Get() is not dereferenced.
    if (!m_isChanged)
        return;

    Serialization::CXmlDataObject document(m_rootName);
    const bool written = document.WriteInt(kVersionItem, kVersion) && Get()->SerializeTo(document) &&
                         SaveWithFolder(document, m_stateFile);
    m_isChanged = !written;
}

std::shared_ptr<CSharedModels> CSharedModels::Acquire(System::CMessageLoop& thread,
                                                      const CAudioPluginDataPath& dataPath) {
    // Weak entries keep no models alive, so the last instance to let go triggers the final write.
    static std::vector<std::weak_ptr<CSharedModels>> inUse;

    std::erase_if(inUse, [](const auto& entry) { return entry.expired(); });
    for (const auto& entry : inUse) {
        if (auto models = entry.lock(); models->m_dataPath == dataPath)
            return models;
    }
    // Only a new pair uses the given thread; a pair that was found keeps its own.
    auto models = std::make_shared<CSharedModels>(thread, dataPath);
    inUse.push_back(models);
    return models;
}

CSharedModels::CSharedModels(System::CMessageLoop& thread, const CAudioPluginDataPath& dataPath)
    : m_dataPath(dataPath),
      m_global(thread, dataPath.GetGlobalModelFile(), dataPath.GetGlobalDataFile(), kGlobalDataRoot),
      m_preferences(thread, dataPath.GetPreferencesModelFile(), dataPath.GetPreferencesFile(), kPreferencesRoot) {
}

} // namespace Quarx::Audio::Plugin
