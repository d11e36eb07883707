#include "gui/dialogs/FileDialogs.h"

#include "foundation/core/CharStringTokenizer.h"
#include "foundation/core/TextFunctions.h"
#include "foundation/system/FilePath.h"

namespace Quarx::GUI::Dialogs {
namespace {

std::string Normalized(const char* text) {
    System::CFilePath path(text);
    path.Normalize();
    return path.c_str();
}

} // namespace

void CChooserDialog::SetInitialFolder(const char* path) {
    m_content.folder = Normalized(path);
}

void CChooserDialog::AddPlace(const char* path) {
    m_content.places.push_back(Normalized(path));
}

void CFileDialog::SetInitialFile(const char* path) {
    m_content.file = Normalized(path);
}

void CFileDialog::SetFilter(const char*, const char* patterns) {
    for (Core::CCharString& type : Core::Tokenize(patterns, ';')) {
        type.Replace("*.", "");
        if (type.IsEmpty() || type == "*")
            return ClearFilter();
        m_content.allowedTypes.emplace_back(type.View());
    }
}

std::optional<std::string> CFileDialog::Run() const {
    Platform::FilePanelContent content = m_content;
    if (content.folder.empty() && !content.file.empty()) {
        const System::CFilePath file(content.file.c_str());
        content.folder = file.GetDirectory().View();
        content.file = file.GetFileName().View();
    }
    return Platform::FilePanel::RunModal(content);
}

bool CFileDialog::Show(NativeWindowHandle, char*& path) {
    path = nullptr;
    std::optional<std::string> chosen = Run();
    if (!chosen)
        return false;
    if (!m_defaultExtension.empty() && System::CFilePath(chosen->c_str()).GetFileName().FindChar('.') < 0)
        *chosen += '.' + m_defaultExtension;
    path = Core::DuplicateText(chosen->c_str());
    return true;
}

bool CFolderSelectDialog::Show(NativeWindowHandle, char*& path) {
    const std::optional<std::string> chosen = Platform::FilePanel::RunModal(m_content);
    if (chosen)
        path = Core::DuplicateText(chosen->c_str());
    return chosen.has_value();
}

} // namespace Quarx::GUI::Dialogs
