#pragma once

#include "platform/ui/runtime/Object.h"

namespace Quarx::Platform {

/// A text as a counted object, for messages that take or answer objects.
class CString : public CObject {
public:
    static CClass* StaticClass();
    static TRef<CString> Create(std::string_view text);

    /// The bytes that the string was made from.
    const std::string& GetText() const { return m_text; }
    bool IsValidUTF8() const;

private:
    std::string m_text;
};

/// The text with every byte that is not UTF-8 replaced, as GTK needs it.
std::string ToValidUTF8(std::string_view text);

/// A colour as a counted object.
class CUIColor : public CObject {
public:
    /// Each from 0 to 1.
    struct Components {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 1;
    };

    static CClass* StaticClass();
    static TRef<CUIColor> Create(const Components& components);

    /// [main] The theme's colours of text fields; black on white without a display.
    static TRef<CUIColor> GetTextColor();
    static TRef<CUIColor> GetTextBackgroundColor();

    const Components& GetComponents() const { return m_components; }

private:
    Components m_components;
};

} // namespace Quarx::Platform
