/*
 * Drives a plug-in instance with its skin editor in a real window, and gives tests the skins,
 * clock, menus and alerts around it. The fixture writes a default skin when it is made; an
 * instance then creates its window, and Open puts the editor into it. Actions and gestures go
 * through the user helpers, and time moves only when Tick advances the clock.
 */
#include "tests/support/editor/EditorTest.h"

#include "plugin-gui/AudioPluginSkinGUI.h"

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;

CAudioPluginDescriptor MakeDescriptor(STestFilterOptions options, LoadPluginActionFactoryMaker maker) {
    CAudioPluginDescriptor descriptor = MakeTestDescriptor(std::move(options));
    descriptor.gui = CreateSkinGUI(maker);
    return descriptor;
}

} // namespace

CEditedInstance::CEditedInstance(STestFilterOptions options, LoadPluginActionFactoryMaker maker)
    : CEditedInstance(MakeDescriptor(std::move(options), maker)) {
}

// The other constructor delegates here, so both throw when the window cannot be created, and no
// test goes on without one.
CEditedInstance::CEditedInstance(CAudioPluginDescriptor descriptor) : CTestInstance(std::move(descriptor)) {
    m_window.SetPosition({40, 40});
    m_window.SetSize({300, 300});
    if (!m_window.Create(nullptr))
        throw std::runtime_error("The window cannot be opened");
    Expose("current_preset.*;Open*;DisplayAbout;Undo;Redo;*Preset;ResetPresetMIDISettings;Show_*");
}

CEditedInstance::~CEditedInstance() = default;

// The core must have a GUI by now; one of another type makes the cast throw std::bad_cast.
CAudioPluginSkinGUI& CEditedInstance::Editor() {
    return dynamic_cast<CAudioPluginSkinGUI&>(*Core().GetGUI());
}

Runtime::IDynamicObject* CEditedInstance::FindObject(const char* id) {
    return Editor().GetSkinWindow().GetSkinModel().GetObjects().FindObject(id);
}

Serialization::IHistoryManager& CEditedInstance::History() {
    return *Connections().GetHistoryManager();
}

void CEditedInstance::Expose(const char* ids) {
    Editor().GetSkinWindow().GetModelFactory().ExposeIdList(ids);
}

// A refused opening is recorded as a test failure, but the steps after it still run.
void CEditedInstance::Open() {
    m_window.UpdateZOrder();
    EXPECT_TRUE(Editor().Open(GetParentView()));
    Editor().SetVisible(true);
    User::Settle();
}

std::string CEditedInstance::GetSkinName() {
    return Editor().GetSkinWindow().IsLoaded() ? Editor().GetSkinWindow().GetName() : "";
}

// Positive distances drag upwards. The pointer moves in two steps, so 30 pixels goes through 15
// and then 30, both measured from the start.
void CEditedInstance::DragGain(int pixels) {
    const User::ScreenPoint start = User::At(Editor().GetNativeView(), 50, 80);
    User::MoveTo(start);
    User::Press();
    for (const int distance : {pixels / 2, pixels})
        User::MoveTo({start.x, start.y - distance});
    User::Release();
}

SEditorTest::SEditorTest() {
    WriteSkin("data/Skins/default.xml", "Factory");
}

SEditorTest::~SEditorTest() = default;

// A path that starts with a slash is used as it is; others are placed under the test's root
// folder. The name and elements go into the XML unescaped, so they must already be valid there.
std::string SEditorTest::WriteSkin(const std::string& path, const std::string& name,
                                   const std::string& elements) const {
    const std::string file = path.starts_with('/') ? path : folders.Root().Path(path);
    WriteFile(file, R"(<SKIN name=")" + name + R"(" width="100" height="100">
        <PARAM id="zoom" max="10" default="1" persistent="true"/>
        <PARAM_TEXT_CONTROL param_id="dsp.input1" width="80" height="100" pixel_range="100"/>)" +
                        elements + "</SKIN>");
    return file;
}

// The element is never closed, so the closing SKIN tag does not match and the file is not
// well-formed XML.
std::string SEditorTest::WriteBrokenSkin(const std::string& path) const {
    return WriteSkin(path, "Broken", "<unclosed>");
}

// Settling first lets pending work finish at the old time; settling again handles what the 50
// milliseconds made due.
void SEditorTest::Tick() {
    constexpr double kTickMilliseconds = 50;
    User::Settle();
    clock.Advance(kTickMilliseconds);
    User::Settle();
}

void SEditorTest::Run(CEditedInstance& instance, const char* action) {
    instance.Action(action).Execute();
    Tick();
}

void SEditorTest::ChooseFromMainMenu(CEditedInstance& instance, std::vector<std::string> titles) {
    // The choice must be in place before the action that opens the menu runs.
    menus.Choose(std::move(titles));
    Run(instance, "OpenMenu");
}

std::vector<std::string> SEditorTest::TakeAlerts() {
    std::vector<std::string> texts;
    // The index survives between calls, so each alert is returned once: with three shown and two
    // taken, only the third comes back.
    for (; m_alertsTaken < alerts.GetShown().size(); ++m_alertsTaken) {
        const Platform::AlertContent& alert = alerts.GetShown()[m_alertsTaken];
        texts.push_back(alert.message + ": " + alert.information);
    }
    return texts;
}

} // namespace Quarx::Testing
