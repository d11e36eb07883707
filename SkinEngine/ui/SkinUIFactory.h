#pragma once

#include "SkinEngine/ui/SkinUIElementsHandler.h"

namespace Quarx::AppEngine {

class ISkinWindow;

/// [main] Turns a skin file into the widgets of one window, in two passes: the first notes the names that the skin
/// refers to, and the second builds. It handles the root element SKIN itself, and serves for skin after skin.
class CSkinUIFactory {
public:
    /// All are borrowed, and the log may be null.
    CSkinUIFactory(Core::IMessageLog* log, CSkinParser& parser, ISkinWindow& window, GUI::CResourcesManager& resources);

    static const char* GetLanguageVersion() { return "2.0"; }

    /// The first pass alone. If it succeeds, the next `Parse` leaves its own out.
    bool PreParse(const char* path);

    /// False when any element or connection failed; the rest of the skin is built all the same.
    bool Parse(const char* path);

    /// Forgets everything that a pass has left. Due after `Parse`, before the skin data is cleared.
    void ResetDefaults();

    /// Adds an element, or replaces a built-in one, from the next pass on. Answers true.
    bool AddCustomWidgetFactory(const char* elementName, ICustomWidgetFactory* factory, bool owned) {
        return m_handler.AddCustomWidgetFactory(elementName, factory, owned);
    }

    /// The handlers of either pass, for an owner that runs the parser itself.
    void RegisterPreParseHandlers();
    void RegisterHandlers();

    /// Has the preprocessor variables and the types of action.
    CSkinModelFactory& GetModelFactory() { return m_handler.GetModelFactory(); }

private:
    using Attributes = Containers::IConstNamedAttributes;

    bool RunPass(const char* path, const char* announcement, void (CSkinUIFactory::*registerHandlers)());
    bool OnSkinBegin(const Attributes& attributes);
    bool OnSkinEnd();
    void LimitWindowSize();
    void DescribeSkin(const Attributes& attributes);
    void ConnectRightClickAction(const Attributes& attributes);
    bool BuildBackground(const Attributes& attributes);
    bool OpenRootCell(const Attributes& attributes, const SWidgetSize& size);
    bool ReadWindowProperties(const Attributes& attributes);

    CSkinParser& m_parser;
    ISkinWindow& m_window;
    bool m_preParsed = false;
    CSkinUIElementsHandler m_handler;
};

} // namespace Quarx::AppEngine
