#pragma once

#include "platform/graphics/Counted.h"

#include <string>

struct _PangoFontDescription;

namespace Quarx::Platform {

/// [main] An immutable font. Sizes are in points, and a point is one unit of user space.
class CNativeFont : public CCounted {
public:
    /// The installed family nearest to the name; a size that is not positive means 12 points.
    /// Null when the name is not UTF-8 or the system has no fonts.
    static CNativeFont* Create(const char* family, double size);

    /// The font of the user interface at its usual size. Null when the system has no fonts.
    static CNativeFont* CreateSystemFont();

    /// A copy with the given traits added.
    CNativeFont* CreateWithTraits(bool bold, bool italic) const;

    /// The family that is really used, which may be a substitute for the one asked for.
    std::string GetFamilyName() const;
    double GetSize() const;
    bool IsBold() const;
    bool IsItalic() const;

    /// Owned by the font; its size is absolute, in pixels. For `platform/` only.
    const _PangoFontDescription* GetPangoDescription() const { return m_description; }

private:
    explicit CNativeFont(_PangoFontDescription* description) : m_description(description) {}
    ~CNativeFont() override;

    _PangoFontDescription* m_description;
};

} // namespace Quarx::Platform
