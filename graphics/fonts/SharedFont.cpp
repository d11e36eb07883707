#include "graphics/fonts/SharedFont.h"

namespace Quarx::Graphics {

CSharedFont::CSharedFont(CFontManager& manager) : CSharedFont(manager, CFontDescription()) {
}

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : CFontBase(description), m_manager(manager) {
}

CSharedFont::CSharedFont(const CSharedFont& source) : CSharedFont(source.m_manager, source) {
}

CSharedFont::~CSharedFont() {
    GiveBack();
}

CSharedFont& CSharedFont::operator=(const CSharedFont& source) {
    CopyFromFont(source);
    return *this;
}

IFont* CSharedFont::Clone() const {
    return new CSharedFont(*this);
}

Platform::CNativeFont* CSharedFont::GetNativeFont() const {
    if (TakeDirtyFlag()) {
        // Acquiring first keeps the entry alive through changes that leave the font's identity alone.
        m_native = m_manager.AcquireNativeFont(*this);
        GiveBack();
        m_acquired.emplace(*this);
    }
    return m_native;
}

void CSharedFont::GiveBack() const {
    if (m_acquired)
        m_manager.ReleaseNativeFont(*m_acquired);
}

const CSharedFont& GetDefaultSharedFont() {
    static const CSharedFont font(GetFontManager(), CFont(GetSystemUIFont()));
    font.GetNativeHandle();
    return font;
}

const IFontDescription& GetDefaultFontDescription() {
    return GetDefaultSharedFont();
}

} // namespace Quarx::Graphics
