#include "graphics/fonts/FontDescription.h"

namespace Quarx::Graphics {

CFontDescription& CFontDescription::operator=(const CFontDescription& source) {
    CopyDescription(source);
    return *this;
}

void CFontDescription::CopyDescription(const IFontDescription& source) {
    Change(m_fields, ReadFields(source));
}

void CFontDescription::Reset() {
    Change(m_fields, SFields());
}

CFontDescription::SFields CFontDescription::ReadFields(const IFontDescription& source) {
    return {source.GetFace(),  source.GetWidth(),    source.GetHeight(),   source.GetQuality(),   source.GetWeight(),
            source.IsItalic(), source.IsUnderline(), source.IsStrikeOut(), source.GetEscapement()};
}

} // namespace Quarx::Graphics
