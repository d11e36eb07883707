/*
 * Shows skins in a real window and reads back what the screen displays. Load wraps the elements in
 * a SKIN element, writes them to a file and hands over to LoadFile, which also collects the alert
 * text for GetReport.
 */
#include "tests/support/skin/SkinStage.h"

namespace Quarx::Testing {

CSkinStage::CSkinStage() {
    m_window.SetPosition({40, 40});
    m_window.SetSize({920, 540});
    if (!m_window.Create(nullptr))
        throw std::runtime_error("The window cannot be opened");
    m_window.UpdateZOrder();
    User::Settle();
}

bool CSkinStage::Load(std::string_view elements, std::string_view skinAttributes, const char* used) {
    // Must come before the load, so that the identifiers exist when the skin is built.
    m_skin.GetModelFactory().ExposeIdList(used);
    const std::string text = "<SKIN " + std::string(skinAttributes) + ">" + std::string(elements) + "</SKIN>";
    return LoadFile(m_folder.Write("skin.xml", text));
}

bool CSkinStage::LoadFile(const std::string& path) {
    // Alerts of earlier loads stay in the list, so only growth shows a new one: from 2 to 3, the
    // third is reported.
    const size_t alertsBefore = m_alerts.GetShown().size();
    const bool loaded = m_skin.ShowSkin(*m_window.GetContentWidget(), path.c_str(), true);
    m_report.clear();
    if (m_alerts.GetShown().size() > alertsBefore)
        m_report = m_alerts.GetShown().back().message + "\n" + m_alerts.GetShown().back().information;
    User::Settle();
    return loaded;
}

Pixels CSkinStage::GetPixels() const {
    Pixels pixels = User::PixelsOf(m_skin.GetNativeView());
    for (uint32_t& pixel : pixels)
        pixel |= kBlack;
    return pixels;
}

Sketch CSkinStage::GetSketch() const {
    Graphics::CDIBBitmap bitmap(m_skin.GetSize(), 32);
    // The copy is unchecked, so the view must have exactly as many pixels as the skin's size
    // gives.
    std::ranges::copy(GetPixels(), static_cast<uint32_t*>(bitmap.GetPixels()));
    return ToSketch(bitmap);
}

} // namespace Quarx::Testing
