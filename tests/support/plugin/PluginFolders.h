#pragma once

#include "audio/connections/AudioPluginDataPath.h"
#include "platform/system/UserFolders.h"
#include "tests/support/main/TestFiles.h"

namespace Quarx::Testing {

/// While it lives, plug-ins linked into the test have an empty home and a data folder of the test's choice.
/// Make it before the first instance.
class CPluginFolders {
public:
    /// With an empty data folder.
    CPluginFolders() : m_data(m_root.Path("data").c_str()) {}
    explicit CPluginFolders(const std::string& dataFolder) : m_data(dataFolder.c_str()) {}

    /// For the test's own files. The empty data folder is its "data".
    const CTemporaryFolder& Root() const { return m_root; }

private:
    CTemporaryFolder m_root;
    Platform::CUserRootOverride m_home{m_root.Path("home")};
    Audio::Plugin::CPluginDataPathOverride m_data;
};

} // namespace Quarx::Testing
