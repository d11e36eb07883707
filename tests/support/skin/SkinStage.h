#pragma once

#include "SkinEngine/ui/GUISkinWindow.h"
#include "gui/macos/FrameWindow.h"
#include "tests/support/graphics/Pictures.h"
#include "tests/support/gui/KeptClipboard.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/User.h"
#include "tests/support/main/TestFiles.h"

#include <stdexcept>

namespace Quarx::Testing {

/// An open window with a skin window in its top-left corner, and a folder for the skin's files. Needs a display. The
/// display's clipboard is left as the stage found it.
///
///     CSkinStage stage;
///     ASSERT_TRUE(stage.Load(R"(<PARAM id="gain"/><PARAM_TEXT param_id="gain"/>)")) << stage.GetReport();
///     stage.Param("gain").SetValue(1);
class CSkinStage {
public:
    /// Throws when the window cannot be opened.
    CSkinStage();

    /// Loads the elements inside a SKIN element with those attributes, in place of the present skin. The identifiers
    /// in `used`, separated by ";", exist even if the skin does not refer to them, from then on.
    bool Load(std::string_view elements, std::string_view skinAttributes = "", const char* used = "");
    bool LoadFile(const std::string& path);
    void Unload() { m_skin.Destroy(); }

    /// The text of the alert that the last load ended with; empty when there was none.
    const std::string& GetReport() const { return m_report; }

    void WriteImage(std::string_view name, const Sketch& sketch) const { WritePNG(m_folder.Path(name), sketch); }

    AppEngine::CGUISkinWindow& GetSkin() { return m_skin; }
    GUI::CFrameWindow& GetWindow() { return m_window; }
    const CTemporaryFolder& GetFolder() const { return m_folder; }
    CScriptedAlerts& GetAlerts() { return m_alerts; }

    bool Has(const char* id) { return m_skin.GetSkinModel().GetObjects().FindObject(id) != nullptr; }

    /// Throws when the model has no such object.
    template <class Interface>
    Interface& Get(const char* id) {
        auto* object = Runtime::QueryInterface<Interface>(m_skin.GetSkinModel().GetObjects().FindObject(id));
        if (!object)
            throw std::runtime_error(std::string("No object of that kind: ") + id);
        return *object;
    }

    DataModel::ICaptureParam& Param(const char* id) { return Get<DataModel::ICaptureParam>(id); }
    double Value(const char* id) { return Get<DataModel::IConstCaptureParam>(id).GetValue(); }

    /// Where a pixel of the skin is on the screen.
    User::ScreenPoint At(int x, int y) const { return User::At(m_skin.GetNativeView(), x, y); }

    /// What the screen shows, as opaque words like those of Pictures.h.
    uint32_t PixelAt(int x, int y) const { return kBlack | User::PixelAt(At(x, y)); }
    Pixels GetPixels() const;
    Sketch GetSketch() const;

private:
    CKeptClipboard m_clipboard;
    CTemporaryFolder m_folder;
    CScriptedAlerts m_alerts;
    std::string m_report;
    GUI::CFrameWindow m_window;
    AppEngine::CGUISkinWindow m_skin;
};

} // namespace Quarx::Testing
