#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::Audio::Plugin {

/// The identity under which a plug-in is installed: it names the user's folders and the clipboard format of presets.
/// No text is ever null.
class IPackageInfo {
public:
    virtual ~IPackageInfo() = default;

    virtual const char* GetManufacturer() const = 0;
    virtual const char* GetProductName() const = 0;

    /// Tells the plug-ins of one package apart; may be empty.
    virtual const char* GetVariant() const = 0;
};

class CPackageInfo : public virtual IPackageInfo {
public:
    CPackageInfo(const char* manufacturer, const char* productName, const char* variant = "")
        : m_manufacturer(manufacturer), m_productName(productName), m_variant(variant) {}

    const char* GetManufacturer() const override { return m_manufacturer; }
    const char* GetProductName() const override { return m_productName; }
    const char* GetVariant() const override { return m_variant; }

private:
    Core::CCharString m_manufacturer;
    Core::CCharString m_productName;
    Core::CCharString m_variant;
};

} // namespace Quarx::Audio::Plugin
