#include "graphics/fonts/Font.h"

#include <algorithm>
#include <utility>

namespace Quarx::Graphics {

using Platform::CNativeFont;

namespace {

constexpr double kPointsPerPixel = 0.75;

/// A hair above four thirds, so that a height survives the way to points and back.
constexpr float kPixelsPerPoint = 1.3333334f;

bool IsAscii(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char character) { return character < 0x80; });
}

} // namespace

CFontBase::CFontBase(const IFontDescription& description)
    : CFontDescription(description), m_markDirty(this, &CFontBase::MarkDirty) {
    GetChangeEvent().AddListener(&m_markDirty);
}

bool CFontBase::TakeDirtyFlag() const {
    return std::exchange(m_dirty, false);
}

CFont::CFont(CNativeFont* native) : CFontBase(CFontDescription()) {
    SetNativeFont(native);
}

CFont& CFont::operator=(const CFont& source) {
    CopyFromFont(source);
    return *this;
}

IFont* CFont::Clone() const {
    return new CFont(*this);
}

CNativeFont* CFont::GetNativeFont() const {
    if (TakeDirtyFlag())
        m_native.reset(CreateNativeFont(*this));
    return m_native.get();
}

void CFont::SetNativeFont(CNativeFont* native) {
    Platform::TCountedPtr<CNativeFont> adopted(native);
    if (native)
        ReadNativeFont(*native, *this);
    else
        Reset();
    m_native = std::move(adopted);
    TakeDirtyFlag();
}

CNativeFont* CFont::DetachNativeFont() {
    GetNativeFont();
    return m_native.release();
}

CNativeFont* CreateNativeFont(const IFontDescription& description) {
    Platform::TCountedPtr<CNativeFont> plain(
        CNativeFont::Create(description.GetFace(), description.GetHeight() * kPointsPerPixel));
    const bool bold = description.GetWeight() == kFontWeightBold;
    if (plain && (bold || description.IsItalic()))
        return plain->CreateWithTraits(bold, description.IsItalic());
    return plain.release();
}

void ReadNativeFont(const CNativeFont& native, IFontDescription& description) {
    description.SetUnderline(false);
    description.SetStrikeOut(false);
    description.SetQuality(kFontQualityClearType);
    description.SetEscapement(0);
    description.SetWidth(0);
    const std::string family = native.GetFamilyName();
    description.SetFace(IsAscii(family) ? family.c_str() : "");
    description.SetHeight(static_cast<int>(static_cast<float>(native.GetSize()) * kPixelsPerPoint));
    description.SetItalic(native.IsItalic());
    description.SetWeight(native.IsBold() ? kFontWeightBold : kFontWeightNormal);
}

CNativeFont* GetSystemUIFont() {
    static const Platform::TCountedPtr<CNativeFont> font(CNativeFont::CreateSystemFont());
    return Platform::Retained(font.get());
}

} // namespace Quarx::Graphics
