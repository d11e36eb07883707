#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/actions/Action.h"
#include "foundation/runtime/DynamicObject.h"
#include "gui/macos/FrameWindow.h"
#include "platform/system/Clock.h"
#include "plugin-gui/CustomPluginGUI.h"
#include "tests/support/gui/KeptClipboard.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/ScriptedFilePanels.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/gui/User.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/plugin/TestInstance.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Quarx::Audio::Plugin {
class CAudioPluginSkinGUI;
}

namespace Quarx::Serialization {
class IHistoryManager;
}

namespace Quarx::Testing {

/// The test filter with the real editor, and a window to open that in. The editor's skins have all of its actions and
/// values, whether or not they refer to them.
class CEditedInstance : public CTestInstance {
public:
    explicit CEditedInstance(STestFilterOptions options = {},
                             Audio::Plugin::LoadPluginActionFactoryMaker maker = nullptr);
    /// Another product, whose editor must be the real one.
    explicit CEditedInstance(Audio::Plugin::CAudioPluginDescriptor descriptor);
    ~CEditedInstance() override;

    Audio::Plugin::CAudioPluginSkinGUI& Editor();
    GUI::NativeViewHandle GetParentView() { return m_window.GetContentWidget()->GetNativeView(); }
    /// The skins see the objects of these patterns, separated by ";", even where they do not refer to them.
    void Expose(const char* ids);
    /// Opens the editor and shows it.
    void Open();
    /// Empty while no skin is loaded.
    std::string GetSkinName();

    /// An object of the loaded skin. Throws when there is none.
    template <class Interface>
    Interface& Get(const char* id) {
        auto* object = Runtime::QueryInterface<Interface>(FindObject(id));
        if (!object)
            throw std::runtime_error(std::string("No object of that kind: ") + id);
        return *object;
    }
    DataModel::Objects::IConstAction& Action(const char* id) { return Get<DataModel::Objects::IConstAction>(id); }
    DataModel::ICaptureParam& SkinParam(const char* id) { return Get<DataModel::ICaptureParam>(id); }
    bool IsModified() { return Get<DataModel::IConstCaptureParam>("current_preset.modified").GetValue() != 0; }
    std::string GetPresetName() { return Get<DataModel::IConstCaptureString>("current_preset.name").GetValue(); }
    Serialization::IHistoryManager& History();

    /// Drags the control of the gain that many pixels upwards, in several moves.
    void DragGain(int pixels);

private:
    /// Null when the loaded skin has no object of that name.
    Runtime::IDynamicObject* FindObject(const char* id);

    GUI::CFrameWindow m_window;
};

/// Empty folders with the factory skin "Factory", a clock that stands still, a script for all that is modal, and the
/// display's clipboard as the test found it.
struct SEditorTest : testing::Test {
    SEditorTest();
    ~SEditorTest() override;

    /// A skin of 100 x 100 with that name: a control of the gain, 80 wide, in its middle, and the persistent parameter
    /// "zoom", from 0 to 10, at 1. The path is absolute or below the test's root. Answers the absolute one.
    std::string WriteSkin(const std::string& path, const std::string& name, const std::string& elements = "") const;
    std::string WriteBrokenSkin(const std::string& path) const;

    /// Lets the posted commands run, and the timers tick once.
    void Tick();
    /// Runs an action of the skin to its end.
    void Run(CEditedInstance& instance, const char* action);
    void ChooseFromMainMenu(CEditedInstance& instance, std::vector<std::string> titles);
    /// Those since the last call, each as "title: text".
    std::vector<std::string> TakeAlerts();

    CKeptClipboard clipboard;
    CPluginFolders folders;
    Platform::CManualClock clock;
    CScriptedAlerts alerts;
    CScriptedFilePanels panels;
    CScriptedMenus menus;

private:
    size_t m_alertsTaken = 0;
};

} // namespace Quarx::Testing
