// VIEW_3D and the objects of its scene. An object element inside another adds its object as a child of the outer one.
#include "SkinEngine/model/SkinModelFactory.h"
#include "SkinEngine/ui/Properties.h"
#include "SkinEngine/ui/SkinUI.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "script/AppScriptEngine.h"
#include "widgets/3d/3DGraphs.h"
#include "widgets/3d/GUI3DObjectViewer.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::GUIWidgets;
using GUI::OpenGL::C3DObjectBase;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
using Handler = CSkinUIElementsHandler;

namespace {

// Used when transform.tz is missing. It lies inside the range of -20 to 0 in which kCamera
// publishes that value.
constexpr float kDefaultDistance = -2;
constexpr int kDefaultPositions = 1024;
constexpr Graphics::CRGBColor kDefaultLowColor{0, 0, 0};
constexpr Graphics::CRGBColor kDefaultHighColor{255, 255, 255};
// The same six names as in kCamera, which PreParseViewer uses before there is a view. Keep both
// lists in step: a name found only in kCamera would be made persistent without having been exposed
// first.
constexpr const char* kTransformNames[] = {"transform.tx", "transform.ty", "transform.tz",
                                           "transform.rx", "transform.ry", "transform.rz"};

bool IsPersistentViewpoint(const SkinAttributes& attributes) {
    return IsAttributeEqual(attributes, "persistent_viewpoint", "true");
}

// Joins id and property with a dot: "view" and "transform.rx" give "view.transform.rx". Callers
// make sure first that id is there and not empty.
Core::CCharString GetPrefixedName(const SkinAttributes& attributes, const char* property) {
    return Core::CCharString(attributes.GetValue("id")) + "." + property;
}

// Exposes the camera names of a persistent viewpoint ahead of the build, under the names that
// PublishViewer later makes persistent. A viewer without an id has no such names and is passed
// over.
bool PreParseViewer(Handler& handler, const SkinAttributes& attributes) {
    const char* id = attributes.GetValue("id");
    if (id && *id && IsPersistentViewpoint(attributes)) {
        for (const char* property : kTransformNames)
            handler.GetModelFactory().ExposeIdList(GetPrefixedName(attributes, property));
    }
    return true;
}

/// One value of the camera, as the view's getter and setter see it.
struct SCameraValue {
    const char* property;
    float (COpenGLWidget::*get)() const;
    void (COpenGLWidget::*set)(float);
    // Not const, unlike the getter, so publishing needs a view that can be changed.
    Core::IEventProvider& (COpenGLWidget::*changed)();
    // Bounds of the published property. ReadCamera does not apply them to the attributes.
    double minimum;
    double maximum;
};

constexpr SCameraValue kCamera[] = {
    {"transform.rx", &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
     &COpenGLWidget::GetRotationXChangedEvent, -180, 180},
    {"transform.ry", &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
     &COpenGLWidget::GetRotationYChangedEvent, -180, 180},
    {"transform.rz", &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
     &COpenGLWidget::GetRotationZChangedEvent, -180, 180},
    {"transform.tx", &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
     &COpenGLWidget::GetTranslationXChangedEvent, -10, 10},
    {"transform.ty", &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
     &COpenGLWidget::GetTranslationYChangedEvent, -10, 10},
    {"transform.tz", &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
     &COpenGLWidget::GetTranslationZChangedEvent, -20, 0},
};

// Stores the transform attributes as the view's defaults, so that a later reset returns to the
// viewpoint of the skin. Has to run before PublishViewer, which describes the properties by the
// values that the view holds at that time.
void ReadCamera(COpenGLWidget& view, const SkinAttributes& attributes) {
    view.SetXRatio(GetFloatAttribute(attributes, "x_ratio", 1));
    view.SetYRatio(GetFloatAttribute(attributes, "y_ratio", 1));
    view.SetZRatio(GetFloatAttribute(attributes, "z_ratio", 1));
    view.SetDefaultTranslationX(GetFloatAttribute(attributes, "transform.tx", 0));
    view.SetDefaultTranslationY(GetFloatAttribute(attributes, "transform.ty", 0));
    view.SetDefaultTranslationZ(GetFloatAttribute(attributes, "transform.tz", kDefaultDistance));
    view.SetDefaultRotationX(GetFloatAttribute(attributes, "transform.rx", 0));
    view.SetDefaultRotationY(GetFloatAttribute(attributes, "transform.ry", 0));
    view.SetDefaultRotationZ(GetFloatAttribute(attributes, "transform.rz", 0));
    // Comes after all the defaults, because it is the reset that brings them into the view.
    view.ResetView();
}

// Publishes a text of the view as a constant string. An element that has no published name for the
// property counts as success and adds nothing.
bool PublishGLText(Handler& handler, const SkinAttributes& attributes, const char* property,
                   const char* (GUI::OpenGL::COpenGLWidgetBase::*get)() const, const COpenGLWidget& view) {
    const Core::CCharString name = handler.GetModelFactory().GetPublishedName(attributes, property);
    if (name.IsEmpty())
        return true;
    // The wrapper gets a function and not a text. That function holds view by reference, so the
    // view must still exist whenever it is called.
    auto* text = new DataModel::CConstStringWrapper([&view, get] { return (view.*get)(); });
    text->GetInfo().SetName(name);
    return handler.GetModel().AddDisconnectableConstString(name, text, &handler.GetModelFactory().GetReferencedNames(),
                                                           true);
}

// Publishes ratios, camera and OpenGL texts under the element's id, which the caller has checked.
// Results are joined with &=, so one property that fails does not keep the later ones from being
// published.
bool PublishViewer(Handler& handler, COpenGLWidget& view, const SkinAttributes& attributes) {
    CSkinModelFactory& factory = handler.GetModelFactory();
    bool published = true;
    const auto ratio = [&](const char* property, float (COpenGLWidget::*get)() const,
                           void (COpenGLWidget::*set)(float)) {
        published &=
            factory.PublishProperty(attributes, property, RealProperty(0, 1, (view.*get)(), nullptr), &view, get, set);
    };
    ratio("x_ratio", &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio);
    ratio("y_ratio", &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio);
    ratio("z_ratio", &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio);

    handler.GetSkinUI().AddCaptureSource(view.GetCapture());
    Core::ICapture& gesture = view.GetCapture();
    const bool persistent = IsPersistentViewpoint(attributes);
    // Each camera value comes with its own changed event, while all of them share the capture and
    // release events of the view's one gesture.
    for (const SCameraValue& value : kCamera) {
        published &= factory.PublishProperty(attributes, value.property,
                                             RealProperty(value.minimum, value.maximum, (view.*value.get)()), &view,
                                             value.get, value.set, nullptr, nullptr, &(view.*value.changed)(),
                                             &gesture.GetCaptureEvent(), &gesture.GetReleaseEvent());
        // Uses the prefixed name, such as "view.transform.tz", and follows the publishing of the
        // property with that name.
        if (persistent)
            factory.MakeObjectPersistent(GetPrefixedName(attributes, value.property));
    }
    using Base = GUI::OpenGL::COpenGLWidgetBase;
    published &= PublishGLText(handler, attributes, "vendor", &Base::GetVendor, view);
    published &= PublishGLText(handler, attributes, "renderer", &Base::GetRenderer, view);
    published &= PublishGLText(handler, attributes, "version", &Base::GetVersion, view);
    return published;
}

// Creates the view with an empty root object, publishes and places it, then makes the root the
// parent for the elements inside. The steps from PublishViewer on run even if one before them
// failed, and only the result tells.
bool BeginViewer(Handler& handler, const SkinAttributes& attributes) {
    // The state holds an object just while a scene is open, so a non-null one means that this
    // element lies inside another viewer.
    if (handler.GetState().object3D)
        return handler.Report().Error("Cannot instantiate a 3D viewer within another");
    auto* root = new GUI::OpenGL::C3DCompositeObject;
    auto view = std::make_unique<CGUI3DObjectViewer>(root);
    ReadCamera(*view, attributes);
    const int width = GetIntAttribute(attributes, "width", kNotGiven);
    const int height = GetIntAttribute(attributes, "height", kNotGiven);
    // Negative numbers become 0 here, which hides whether a side was given. The placement below
    // therefore compares the raw width and height with kNotGiven.
    const Core::C2DSize size(std::max(width, 0), std::max(height, 0));
    view->SetSize(size);

    const char* id = attributes.GetValue("id");
    // Without an id there is nothing to publish under, and that is no failure: the || stops before
    // PublishViewer and built is true.
    bool built = !id || !*id || PublishViewer(handler, *view, attributes);
    built &= handler.ReadNativeWidgetAttributes(*view, attributes);
    built &=
        handler.PlaceNativeWidget(std::move(view), attributes, {size, width == kNotGiven, height == kNotGiven, true});
    // view has been moved away by now, which is why root was kept as a plain pointer. It is set
    // even when built is false, so that the objects inside still find their scene.
    handler.GetState().object3D = root;
    return built;
}

/// Adds the object to the scene and makes it the parent of the elements inside. Null outside a scene.
I3DObject* GetParentObject(Handler& handler) {
    I3DObject* parent = handler.GetState().object3D;
    if (!parent)
        handler.Report().Error("Cannot create 3D Object outside of a 3D Viewer");
    return parent;
}

// Passes the object to its parent and returns a plain pointer to it for further setup. Outside a
// scene it returns null and the object is destroyed with the unique_ptr, so callers must test the
// result before using it.
template <class Object>
Object* AddObject(Handler& handler, std::unique_ptr<Object> object) {
    I3DObject* parent = GetParentObject(handler);
    if (!parent)
        return nullptr;
    Object* added = object.get();
    parent->AddChild(object.release());
    // From here on the added object is the parent, so an element nested in this one goes below it
    // and not beside it.
    handler.GetState().object3D = added;
    // An item of a collection adds its objects to a scene outside it, and takes them away with it, after everything
    // that its elements bound to them has let go.
    if (parent == handler.GetBaseState().object3D) {
        // Only the outermost objects of an item get the command. One nested in another has that
        // object as its parent, which differs from the base state, and leaves the scene along with
        // it. Registering after the build puts the removal behind the commands that the build
        // itself registers.
        handler.RunAfterBuild([&handler, parent, added] {
            handler.GetSkinUI().AddDisconnectCommand(
                std::make_unique<Core::CLambdaCommand>([parent, added] { parent->RemoveChild(added); }));
        });
    }
    return added;
}

// Sets the values first and publishes them second, since the property descriptions take their
// start from the object.
bool ReadObjectAttributes(Handler& handler, C3DObjectBase& object, const SkinAttributes& attributes) {
    object.SetOpacity(GetFloatAttribute(attributes, "opacity", 1));
    object.SetVisible(!IsFalse(attributes, "visible"));
    object.SetPosition(GetFloatAttribute(attributes, "x_position", 0), GetFloatAttribute(attributes, "y_position", 0),
                       GetFloatAttribute(attributes, "z_position", 0));
    CSkinModelFactory& factory = handler.GetModelFactory();
    // Kept in a variable so that visible is published even when opacity could not be.
    const bool published = factory.PublishProperty(attributes, "opacity", RealProperty(0, 1, object.GetOpacity()),
                                                   &object, &C3DObjectBase::GetOpacity, &C3DObjectBase::SetOpacity);
    return factory.PublishProperty(attributes, "visible", SwitchProperty(object.IsVisible(), "false;true"), &object,
                                   &C3DObjectBase::IsVisible, &C3DObjectBase::SetVisible) &&
           published;
}

// Both axes start on the null curve, and ConnectCurve then binds them through x_curve_id and
// y_curve_id. The object joins the scene before its attributes are read, so it stays there when
// one of them fails.
bool BeginCurves(Handler& handler, const SkinAttributes& attributes) {
    DataModel::IConstCaptureCurve* placeholder = &handler.GetModel().GetNullCurve();
    auto* curves = AddObject(handler, std::make_unique<C3DXYZCurves>(placeholder, placeholder));
    if (!curves)
        return false;
    bool read = ReadObjectAttributes(handler, *curves, attributes);
    handler.ConnectCurve(curves->GetXViewer(), attributes, "x_");
    handler.ConnectCurve(curves->GetYViewer(), attributes, "y_");
    read &= handler.ReadCurveViewerConfig(curves->GetXViewer(), attributes, "x_curve.");
    read &= handler.ReadCurveViewerConfig(curves->GetYViewer(), attributes, "y_curve.");
    // Without a color attribute the curves take the text colour of the elements around them.
    curves->SetColor(GetColorAttribute(attributes, "color", handler.GetState().textColor));
    curves->SetPositionsCount(GetIntAttribute(attributes, "positions_count", kDefaultPositions));
    // Publishing stands left of && so that it runs whatever read holds.
    return handler.GetModelFactory().PublishProperty(
               attributes, "positions_count", IntegerProperty(0, kMaxInteger, curves->GetPositionsCount()), curves,
               &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount) &&
           read;
}

bool BeginSurface(Handler& handler, const SkinAttributes& attributes) {
    auto* surface = AddObject(handler, std::make_unique<C3DColorSurface>(&handler.GetModel().GetNullSurface()));
    if (!surface)
        return false;
    bool read = ReadObjectAttributes(handler, *surface, attributes);
    handler.ConnectSurface(surface->GetViewer(), attributes);
    read &= handler.ReadSurfaceViewerConfig(surface->GetViewer(), attributes);
    surface->SetLowColor(GetColorAttribute(attributes, "low_color", kDefaultLowColor));
    surface->SetHighColor(GetColorAttribute(attributes, "high_color", kDefaultHighColor));
    // A missing or unlisted keyword gives 2, which the property below calls solid.
    surface->SetDrawStyle(ReadKeyword<int>(attributes, "draw_style", {{"points", 0}, {"wireframe", 1}}, 2));
    SPropertyDescription style = IntegerProperty(1, 2, surface->GetDrawStyle());
    style.valueTexts = "wireframe;solid";
    // Lines the texts up with the numbers: 1 is wireframe and 2 is solid.
    style.firstValue = 1;
    return handler.GetModelFactory().PublishProperty(attributes, "draw_style", style, surface,
                                                     &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle) &&
           read;
}

// A grid needs only the description of a parameter, not its value, so its axes start on the info
// of the null parameter and are connected by ConnectParamInfo.
bool BeginGrid(Handler& handler, const SkinAttributes& attributes) {
    const DataModel::Objects::IConstParamInfo& placeholder = handler.GetModel().GetNullParam().GetInfo();
    auto* grid = AddObject(handler, std::make_unique<C3DGrid>(placeholder, placeholder, placeholder));
    if (!grid)
        return false;
    bool read = ReadObjectAttributes(handler, *grid, attributes);
    // The pairs refer to the configs inside the grid, so the loop below changes the grid itself
    // and not copies.
    const std::pair<const char*, DataModel::Controls::CParamViewerConfig&> axes[] = {
        {"x_", grid->GetXConfig()}, {"y_", grid->GetYConfig()}, {"z_", grid->GetZConfig()}};
    for (const auto& [prefix, config] : axes) {
        read &= handler.ReadParamViewerConfig(config, attributes, prefix);
        handler.ConnectParamInfo(config, attributes, prefix);
    }
    return read;
}

/// The scene comes first: outside one, no script is asked for.
bool BeginScriptObject(Handler& handler, const SkinAttributes& attributes) {
    // GetParentObject has already reported the error when it returns null. AddObject looks the
    // parent up again further down, after the script command has been made.
    if (!GetParentObject(handler))
        return false;
    IAppScriptEngine* engine = handler.GetModelFactory().GetScriptEngine();
    if (!engine) {
        handler.Report().Error("no script engine available, cannot use script.");
        return true;
    }
    const char* script = attributes.GetValue("render_script");
    if (!script || !*script)
        return handler.Report().Error("render_script attribute is empty");
    engine->ImportLibrary("OpenGL");
    Core::ICommand* render = engine->CreateCommand(script, attributes.GetValue("id"));
    auto* object = AddObject(handler, std::make_unique<C3DGLScriptObject>(render));
    if (!object)
        return false;
    const bool read = ReadObjectAttributes(handler, *object, attributes);
    handler.GetModel().AddDisconnectable(object, false);
    // The action is optional: without a published name for Invalidate the object is complete at
    // this point.
    const Core::CCharString name = handler.GetModelFactory().GetPublishedName(attributes, "Invalidate");
    if (name.IsEmpty())
        return read;
    // The command gets the object as a plain pointer, and the object itself belongs to the scene.
    auto* invalidate =
        new DataModel::Objects::CAction(new Core::TCommand<C3DObjectBase>(object, &C3DObjectBase::Invalidate), true);
    invalidate->GetInfo().SetName("Invalidate");
    // The action is registered under the published name, while its info carries the short name
    // "Invalidate". Registration comes before read in the &&, so failed attributes do not prevent
    // it.
    return handler.GetModel().AddDisconnectableConstAction(name, invalidate,
                                                           &handler.GetModelFactory().GetReferencedNames(), true) &&
           read;
}

// Only VIEW_3D has a pre-parse step, for its persistent camera names. The objects use the
// inherited text style, from which BeginCurves takes its default colour.
constexpr SUIElement kElements[] = {
    {"VIEW_3D", BeginViewer, nullptr, ETextStyle::kOwn, nullptr, PreParseViewer},
    {"XY_CURVES_3D", BeginCurves, "x_curve_id;y_curve_id", ETextStyle::kInherited},
    {"COLOR_SURFACE_3D", BeginSurface, "surface_id", ETextStyle::kInherited},
    {"GRID_3D", BeginGrid, "x_param_info_id;y_param_info_id;z_param_info_id", ETextStyle::kInherited},
    {"GL_OBJECT_3D", BeginScriptObject, nullptr, ETextStyle::kInherited},
};

} // namespace

// The table is a constant of the whole program, so the result can be used at any time.
UIElements GetSceneElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
