#pragma once

#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/parser/SkinFiles.h"
#include "SkinEngine/ui/Properties.h"
#include "SkinEngine/ui/SkinAttributes.h"
#include "SkinEngine/ui/SkinImage.h"
#include "SkinEngine/ui/SkinUI.h"
#include "foundation/geometry/RGBColor.h"
#include "graphics/fonts/SharedFont.h"

#include <deque>
#include <list>
#include <optional>

namespace Quarx::DataModel::Controls {
class CParamViewerConfig;
class ICurveViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Quarx::DataModel::Controls

namespace Quarx::GUI {
class CBoundLayoutCell;
class CResourcesManager;
class ICreatableWidget;
class ICursor;
class IMenu;
class IWidget;
class IWidgetBase;
} // namespace Quarx::GUI

namespace Quarx::GUI::OpenGL {
class I3DObject;
}

namespace Quarx::Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
class IGroupLayoutCell;
} // namespace Quarx::Layout

namespace Quarx::AppEngine {

class CCustomWidgetParser;
class CMenuItemConnect;
class ICustomWidgetFactory;

/// What a widget does with the mouse unless its "mouse_sensitive" says otherwise.
enum class EMouse { kPassesThrough, kSensitive };

/// [main] Builds the user-interface elements of one skin, or of one item of a collection, into its skin data. It keeps
/// what nested elements inherit and offers the operations that they share; the elements themselves are in elements/. An
/// operation that answers false has still done all that it could.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList {
public:
    using Attributes = SkinAttributes;

    /// The widget that nested widgets go into. The host of a light widget is both.
    struct SWidgetPair {
        GUI::IWidget* widget = nullptr;
        GUI::ILightWidget* lightWidget = nullptr;
    };

    /// What an element inherits from the one around it. Nothing in it is owned.
    struct CHandlerState {
        CHandlerState();

        Layout::IGroupLayoutCell* layoutCell = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        SWidgetPair parent;
        Graphics::CSharedFont font;
        Graphics::CRGBColor textColor;
        bool lightMode = true;
        /// The object that new 3D objects become children of: the root of the open VIEW_3D, or an object inside it.
        GUI::OpenGL::I3DObject* object3D = nullptr;

        // Where the next element goes. Only `SaveState` and `RestoreState` heed these.
        Layout::ILayoutCell* insertionPoint = nullptr;
        Layout::ITableLayoutRow* currentRow = nullptr;
        SWidgetPair previousSibling;
    };

    /// All are borrowed, and the log may be null. The handler of a collection's item is given the skin data of the
    /// whole skin as parent. Registers the handlers of the second pass.
    CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser& parser, ISkinUI& skinUI,
                           GUI::CResourcesManager& resources, ISkinUI* parentSkinUI = nullptr);
    ~CSkinUIElementsHandler() override;

    // The passes

    void RegisterPreParseHandlers();
    void RegisterElementHandlers();
    bool AddCustomWidgetFactory(const char* elementName, ICustomWidgetFactory* factory, bool owned);

    /// Starts the model as a MODEL element would. An item takes over its parent's refresh priority.
    bool StartItemModel(const Attributes& attributes);

    /// Builds and links the model. Unless it discards, it then lays the skin out and opens the native widgets.
    bool BuildWidgets(bool discard);
    bool Build() { return BuildWidgets(false); }
    bool Discard() { return BuildWidgets(true); }

    /// Whether the build leaves the layout of the base state's cell enabled; on at first.
    void SetLayoutOnBuild(bool layout) { m_layoutOnBuild = layout; }

    /// The function runs at the end of the build, or never if the pass is reset first.
    void RunAfterBuild(std::function<void()> function) { m_afterBuild.push_back(std::move(function)); }

    /// Forgets the open elements and all that is queued, without running it. The base state stays.
    void ResetParseState();

    void AddOpenWidget(const GUI::IChildCreate* key, std::unique_ptr<Core::ICommand> command) override;
    void RemoveOpenWidget(const GUI::IChildCreate* key) override;

    /// Where the elements queue their native widgets; null for the handler's own list.
    void SetOpenList(ISkinWidgetOpenList* openList) { m_openList = openList ? openList : this; }
    ISkinWidgetOpenList& GetOpenList() const { return *m_openList; }

    // What the elements work with

    const CReporter& Report() const { return m_modelFactory.Report(); }
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    CSkinParser& GetParser() const { return m_modelFactory.GetParser(); }
    ISkinModel& GetModel() const { return m_modelFactory.GetModel(); }
    ISkinUI& GetSkinUI() const { return m_skinUI; }
    GUI::CResourcesManager& GetResources() const { return m_resources; }

    /// That of the whole skin: the parent if there is one.
    ISkinUI& GetRootSkinUI() const { return m_parentSkinUI ? *m_parentSkinUI : m_skinUI; }

    // The element state. Every element starts with a copy of the state around it, which its start handler changes for
    // the elements inside and its end drops, so that an end closes exactly what its start opened.

    void OpenElement();
    void CloseElement();

    /// That of the innermost open element, or the base state.
    CHandlerState& GetState() { return m_openElements.empty() ? GetBaseState() : m_openElements.back().state; }
    CHandlerState& GetBaseState();
    GUI::ILightWidget* GetCurrentLightParent() { return GetState().parent.lightWidget; }
    GUI::IWidget* GetCurrentParentWidget() { return GetState().parent.widget; }

    /// The present state with the places where the next cell, row and widget would go.
    CHandlerState SaveState();

    /// Makes it the base state, and goes back to those places.
    void RestoreState(const CHandlerState& state);

    /// Applies the font attributes and "text_color" to the state.
    void PushTextStyle(const Attributes& attributes);
    void PushParentWidget(const SWidgetPair& parent);

    /// The open POPUP_MENU and MENU_ITEM elements. They are not part of the base state, so an item of a collection
    /// starts outside any menu.
    struct SMenuState {
        GUI::IMenu* popup = nullptr;
        /// One for each open POPUP_MENU: whether it was accepted.
        std::vector<bool> popupsAccepted;
        /// Queued on the link list, which owns them.
        std::vector<CMenuItemConnect*> items;
        /// The items of the open POPUP_MENU itself, which its sub-menus' items do not count in.
        int popupItems = 0;
    };
    SMenuState& GetMenuState() { return m_menuState; }

    // Widgets: SkinUIElementsHandlerWidgets.cpp

    /// Gives the widget its size, its common attributes and its cell, and makes it the parent of the elements inside.
    /// It becomes a child of the present light parent, or else gets a native host. It lives as long as the skin data.
    bool BuildLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes, EMouse mouse,
                          const SWidgetSize& size);

    /// The same for a native widget, but without the common attributes.
    bool PlaceNativeWidget(std::unique_ptr<GUI::ICreatableWidget> widget, const Attributes& attributes,
                           const SWidgetSize& size);

    bool ReadNativeWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes);
    bool ReadLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes);

    /// Has the build create a tooltip or the like over the present parent. The caller finds it an owner.
    void AttachToEnclosingWidget(GUI::IChildCreate& child) { QueueOpenCommand(child, nullptr); }

    /// The image of a state, such as {"image", "_hover"}; see `CSkinFiles::FindStateFile`.
    SSkinImage LoadImageWithMasks(const Attributes& attributes, const TextParts& nameParts);
    /// False, with a warning that names the file and its size, for a picture too large alone or with the skin's
    /// others; its pixels are counted against the skin's otherwise. Read from the file's header, before decoding.
    bool AdmitImage(const Core::CCharString& path);

    // Cells: SkinUIElementsHandlerLayout.cpp

    bool ReadLayoutCellAttributes(Layout::IGroupLayoutCell& cell, const Attributes& attributes);
    bool ReadGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Attributes& attributes);

    /// Adds the cell to the present one, and makes it that of the elements inside.
    bool PlaceLayoutCell(std::unique_ptr<Layout::IGroupLayoutCell> cell, const Attributes& attributes);

    bool MakeWidgetLayoutCell(GUI::IWidget& widget, const Attributes& attributes, const SWidgetSize& size);
    bool MakeLightWidgetLayoutCell(GUI::ILightWidget& widget, const Attributes& attributes, const SWidgetSize& size);

    // Connections: SkinUIElementsHandlerConnections.cpp. A target must live until the skin data is disconnected.
    // A prefix goes before every attribute's name but "id".

    /// `bind` is given the object of that identifier when the model is linked; an identifier that is null, unknown or
    /// of another kind fails the build. It is given the placeholder when the object or the whole skin goes.
    template <class Source>
    void QueueConnection(const char* id, std::function<void(Source*)> bind, std::type_identity_t<Source>* placeholder) {
        m_modelFactory.QueueConnect<Source>(
            id, [bind](Source& source) { bind(&source); }, [bind, placeholder](Source&) { bind(placeholder); });
        RunOnDisconnect([bind, placeholder] { bind(placeholder); });
    }

    void RunOnDisconnect(std::function<void()> function);

    /// From "param_id", "string_id", "curve_id", "surface_id" and "param_info_id".
    void ConnectParam(Core::TIConnect<DataModel::ICaptureParam>& target, const Attributes& attributes,
                      const char* prefix = "");
    void ConnectConstParam(Core::TIConnect<DataModel::IConstCaptureParam>& target, const Attributes& attributes);
    void ConnectString(Core::TIConnect<DataModel::ICaptureString>& target, const Attributes& attributes,
                       const char* prefix = "");
    void ConnectConstString(Core::TIConnect<DataModel::IConstCaptureString>& target, const Attributes& attributes,
                            const char* prefix = "");
    void ConnectCurve(Core::TIConnect<DataModel::IConstCaptureCurve>& target, const Attributes& attributes,
                      const char* prefix = "");
    void ConnectSurface(Core::TIConnect<DataModel::IConstCaptureSurface>& target, const Attributes& attributes);
    void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config, const Attributes& attributes,
                          const char* prefix = "");

    /// From "action", or else "action_id".
    void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target, const Attributes& attributes);

    // Axes: SkinUIElementsHandlerViewers.cpp

    /// Steps, response curve, scale and zoom. Publishes "reverse", "positions_count", "zoom" and "offset".
    bool ReadParamViewerConfig(DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes,
                               const char* prefix = "");

    /// Each axis, behind the further prefix "x_", "y_" or "z_". A curve also has an "orientation".
    bool ReadCurveViewerConfig(DataModel::Controls::ICurveViewer& viewer, const Attributes& attributes,
                               const char* prefix = "");
    bool ReadSurfaceViewerConfig(DataModel::Controls::ISurfaceViewer& viewer, const Attributes& attributes,
                                 const char* prefix = "");

private:
    struct SOpenElement {
        CHandlerState state;
        bool hasWidget = false;
    };

    struct SOpenCommand {
        const GUI::IChildCreate* key;
        std::unique_ptr<Core::ICommand> command;
    };

    void OpenWidgets();

    bool HostLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes,
                         const SWidgetSize& size);
    bool NestLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes,
                         const SWidgetSize& size);
    void QueueOpenWidget(GUI::ICreatableWidget& widget);
    void QueueOpenCommand(GUI::IChildCreate& child, std::function<void()> afterwards);
    bool ReadCommonWidgetAttributes(GUI::IWidgetBase& widget, const Attributes& attributes);
    std::unique_ptr<GUI::ICursor> ReadCursor(const Attributes& attributes);
    bool PlaceWidgetCell(std::unique_ptr<GUI::CBoundLayoutCell> cell, const Attributes& attributes,
                         const SWidgetSize& size);

    ISkinUI& m_skinUI;
    ISkinUI* m_parentSkinUI;
    GUI::CResourcesManager& m_resources;
    CSkinModelFactory m_modelFactory;
    std::vector<std::unique_ptr<CCustomWidgetParser>> m_customWidgetParsers;
    ISkinWidgetOpenList* m_openList = this;
    bool m_layoutOnBuild = true;
    /// Made when first asked for: its font is the system's, for which the fonts are loaded, and an instance that
    /// renders without ever opening its editor parses no skin.
    std::optional<CHandlerState> m_baseState;

    // What `ResetParseState` forgets.
    SMenuState m_menuState;
    std::deque<SOpenElement> m_openElements;
    SWidgetPair m_previousSibling;
    std::list<SOpenCommand> m_openCommands;
    std::vector<std::function<void()>> m_afterBuild;
};

} // namespace Quarx::AppEngine
