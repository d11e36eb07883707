#pragma once

#include "SkinEngine/ui/SkinAttributes.h"
#include "SkinEngine/ui/custom/CustomWidget.h"
#include "foundation/core/Ownership.h"

namespace Quarx::AppEngine {

class CCustomWidgetWrapper;
class CSkinUIElementsHandler;

/// The two start handlers of the element that one custom widget factory serves. Both fail when it makes no widget.
class CCustomWidgetParser {
public:
    CCustomWidgetParser(CSkinUIElementsHandler& handler, const char* elementName, const ICustomWidgetFactory* factory,
                        bool owned)
        : m_handler(handler), m_elementName(elementName), m_factory(factory, owned) {}

    const char* GetElementName() const { return m_elementName; }

    /// Lets a throw-away widget connect, in order to note the names that it asks for.
    bool PreParseElement(const SkinAttributes& attributes);
    bool BuildElement(const SkinAttributes& attributes);

private:
    std::unique_ptr<CCustomWidgetWrapper> CreateWidget(const SkinAttributes& attributes) const;

    CSkinUIElementsHandler& m_handler;
    Core::CCharString m_elementName;
    Core::TOwnership<const ICustomWidgetFactory> m_factory;
};

} // namespace Quarx::AppEngine
