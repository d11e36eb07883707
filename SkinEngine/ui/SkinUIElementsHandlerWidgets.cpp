/*
 * Sets up the widgets of skin elements and loads their cursors and images. BuildLightWidget either
 * nests a light widget in the current light parent or wraps it in a native host, which goes
 * through PlaceNativeWidget. Both ways make a layout cell, push the widget as parent for later
 * elements and hand it to m_skinUI as owner. Native widgets are created later, by commands in
 * m_openList that use the parent and sibling captured when the element was read. Images must pass
 * the parser's budget before they are loaded.
 */
#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include "SkinEngine/parser/SkinParser.h"
#include "graphics/images/ImageLoading.h"
#include "graphics/resources/Cursor.h"
#include "graphics/resources/ResourcesManager.h"
#include "gui/light/LightWidgetAdapter.h"

namespace Quarx::AppEngine {

using Core::CCharString;
using GUI::IObject;
using GUI::IWidget;
using GUI::IWidgetBase;

namespace {

constexpr std::string_view kSystemCursorMark = "system::";

/// In the order of ECursorKind.
constexpr std::string_view kSystemCursors[] = {"normal", "hand",    "cross",  "wait",         "up",
                                               "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                               "no",     "working", "Ibeam",  "open_hand"};

int ReadBufferMode(const SkinAttributes& attributes) {
    // Either attribute switches buffering off when it is present but not true, and then
    // "offscreen_type" is not looked at. "anti_flicker" true with "buffered" false thus gives
    // kUnbuffered. If neither switches it off, the type decides, with kOffscreenBitmap as the
    // fallback.
    for (const char* name : {"anti_flicker", "buffered"}) {
        if (attributes.GetValue(name) && !IsTrue(attributes, name))
            return IWidget::kUnbuffered;
    }
    return ReadKeyword(attributes, "offscreen_type",
                       {{"card", IWidget::kSystemBuffered}, {"none", IWidget::kUnbuffered}}, IWidget::kOffscreenBitmap);
}

bool PublishWidgetProperties(CSkinModelFactory& factory, IWidgetBase& widget, const SkinAttributes& attributes) {
    return factory.PublishConstProperty(attributes, "mouse_over", SwitchProperty(false), &widget,
                                        &IWidgetBase::IsMouseOver, &widget.GetMouseOverChangedEvent()) &&
           factory.PublishProperty(attributes, "focus", SwitchProperty(false), &widget, &IObject::HasFocus,
                                   &IObject::SetFocus, nullptr, nullptr, &widget.GetFocusChangedEvent()) &&
           factory.PublishProperty(attributes, "opacity", RealProperty(0, 1, widget.GetOpacity()), &widget,
                                   &IObject::GetOpacity, &IObject::SetOpacity, nullptr, nullptr,
                                   &widget.GetOpacityChangedEvent());
}

const char* OrNull(const CSkinFiles::Path& path) {
    return path ? path->GetString() : nullptr;
}

} // namespace

bool CSkinUIElementsHandler::BuildLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes,
                                              EMouse mouse, const SWidgetSize& size) {
    widget->SetSize(size.size);
    // The kind of widget sets the default: a sensitive one stays so unless the attribute is false,
    // any other reacts only if the attribute is true.
    widget->SetMouseSensitive(mouse == EMouse::kSensitive ? !IsFalse(attributes, "mouse_sensitive")
                                                          : IsTrue(attributes, "mouse_sensitive"));
    const bool needsHost = !GetCurrentLightParent() || !GetState().lightMode || IsTrue(attributes, "system_widget");
    return needsHost ? HostLightWidget(std::move(widget), attributes, size)
                     : NestLightWidget(std::move(widget), attributes, size);
}

bool CSkinUIElementsHandler::HostLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes,
                                             const SWidgetSize& size) {
    auto host = std::make_unique<GUI::CLightWidgetAdapter>(widget.release(), true);
    const SWidgetPair pair{host.get(), host->GetRootLightWidget()};
    const bool read = ReadNativeWidgetAttributes(*host, attributes);
    const bool placed = PlaceNativeWidget(std::move(host), attributes, size);
    // PlaceNativeWidget has pushed a pair with the native widget alone. This later push adds the
    // host's root light widget, so that light children can nest in it.
    PushParentWidget(pair);
    return read && placed;
}

bool CSkinUIElementsHandler::NestLightWidget(std::unique_ptr<GUI::ILightWidget> widget, const Attributes& attributes,
                                             const SWidgetSize& size) {
    const bool read = ReadLightWidgetAttributes(*widget, attributes);
    const bool placed = MakeLightWidgetLayoutCell(*widget, attributes, size);
    // The parent gets the child without owning it, as the false says. m_skinUI becomes the owner
    // below, and the raw pointers handed out before stay valid through that move.
    GetCurrentLightParent()->AddChild(widget.get(), false);
    PushParentWidget({.lightWidget = widget.get()});
    m_skinUI.AddLightWidget(std::move(widget));
    return read && placed;
}

bool CSkinUIElementsHandler::PlaceNativeWidget(std::unique_ptr<GUI::ICreatableWidget> widget,
                                               const Attributes& attributes, const SWidgetSize& size) {
    const bool placed = MakeWidgetLayoutCell(*widget, attributes, size);
    // QueueOpenWidget copies the parent from the current state, so it has to run before this
    // widget is pushed as parent.
    QueueOpenWidget(*widget);
    PushParentWidget({.widget = widget.get()});
    m_skinUI.AddWidget(std::move(widget));
    return placed;
}

void CSkinUIElementsHandler::QueueOpenWidget(GUI::ICreatableWidget& widget) {
    // The sibling is copied into the lambda because the command runs later, when m_previousSibling
    // may name another element. Without a sibling the stacking order is left alone.
    QueueOpenCommand(widget, [&widget, sibling = m_previousSibling.widget] {
        if (sibling)
            widget.PlaceAbove(*sibling);
    });
}

void CSkinUIElementsHandler::QueueOpenCommand(GUI::IChildCreate& child, std::function<void()> afterwards) {
    // Copied because the state may have moved on by the time the list runs the command. Without a
    // parent nothing is queued, and afterwards does not run.
    const SWidgetPair parent = GetState().parent;
    if (!parent.lightWidget && !parent.widget)
        return;
    m_openList->AddOpenWidget(&child, std::make_unique<Core::CLambdaCommand>([&child, parent, afterwards] {
        // If both are set, as in the pair that HostLightWidget pushes, the light widget is the
        // parent.
        const bool created = parent.lightWidget ? child.CreateForLightWidget(*parent.lightWidget)
                                                : child.CreateForWidget(*parent.widget);
        if (created && afterwards)
            afterwards();
    }));
}

bool CSkinUIElementsHandler::ReadNativeWidgetAttributes(IWidget& widget, const Attributes& attributes) {
    widget.SetBufferMode(ReadBufferMode(attributes));
    if (m_skinUI.GetRefreshPriority() >= kRefreshHigh)
        widget.SetDeferredRedraw(true);
    return ReadCommonWidgetAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ReadLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes) {
    // If "buffered" is present it decides alone, and "anti_flicker" counts only without it. This
    // differs from ReadBufferMode, where either one can switch buffering off.
    if (IsTrue(attributes, attributes.GetValue("buffered") ? "buffered" : "anti_flicker"))
        widget.SetBuffered(true);
    return ReadCommonWidgetAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ReadCommonWidgetAttributes(IWidgetBase& widget, const Attributes& attributes) {
    if (const auto cursor = ReadCursor(attributes))
        widget.SetCursor(cursor.get());
    // An absent attribute leaves the widget as it is, so a value set before this call survives;
    // the same goes for "auto_focus" and "opacity".
    if (attributes.GetValue("visible"))
        widget.Show(!IsFalse(attributes, "visible"));
    if (attributes.GetValue("auto_focus"))
        widget.SetAutoFocus(!IsFalse(attributes, "auto_focus"));
    m_modelFactory.ReadEnabledAttribute(widget, attributes);
    if (const std::optional<float> opacity = ReadOpacity(attributes, "opacity"))
        widget.SetOpacity(*opacity);
    return PublishWidgetProperties(m_modelFactory, widget, attributes);
}

std::unique_ptr<GUI::ICursor> CSkinUIElementsHandler::ReadCursor(const Attributes& attributes) {
    const std::string_view text = DataModel::TextOrEmpty(attributes.GetValue("cursor"));
    if (text.empty())
        return nullptr;

    // The mark is found anywhere in the text, and what follows it is the name. For "system::hand"
    // the mark is at 0 and 8 long, the name is "hand", and its index 1 becomes the cursor kind.
    // Names must match exactly, so "ibeam" is unknown.
    if (const size_t mark = text.find(kSystemCursorMark); mark != text.npos) {
        const CCharString name(text.substr(mark + kSystemCursorMark.size()));
        const auto* known = std::ranges::find(kSystemCursors, name.View());
        if (known != std::end(kSystemCursors))
            return std::unique_ptr<GUI::ICursor>(GUI::CCursor::CreateSystemCursor(int(known - kSystemCursors)));
        Report().Warning(CCharString("'") + name + "': unknown system cursor. Using default cursor instead.");
        return nullptr;
    }

    const CCharString path = GetParser().GetSkinFileAttribute(attributes, "cursor").value_or("");
    std::unique_ptr<GUI::ICursor> cursor(m_resources.GetCursor(path));
    if (!cursor)
        Report().Warning(CCharString("'") + path + "': could not load cursor. Using default cursor instead.");
    return cursor;
}

SSkinImage CSkinUIElementsHandler::LoadImageWithMasks(const Attributes& attributes, const TextParts& nameParts) {
    const auto findMask = [&](const char* ignoreAttribute, const TextParts& suffix) {
        const bool ignored = IsTrue(attributes, "ignore_mask_files") || IsTrue(attributes, ignoreAttribute);
        CSkinFiles::Path mask =
            ignored ? std::nullopt : GetParser().FindStateFileWithSuffix(attributes, nameParts, suffix);
        // A mask the budget refuses is treated like a missing one, so the picture is still loaded
        // without it.
        return mask && AdmitImage(*mask) ? mask : std::nullopt;
    };
    const CSkinFiles::Path path = GetParser().FindStateFile(attributes, nameParts);
    // Without the main picture the result stays empty and the masks are not looked for, so they
    // take nothing from the budget.
    if (!path || !AdmitImage(*path))
        return {};

    Graphics::CGraphicResourcesManager& images = m_resources.GetImages();
    SSkinImage result;
    // Has to come before the mouse mask, as it fills in transparent. The mask path is a temporary
    // that lasts until the end of this statement, which keeps the pointer from OrNull valid during
    // the call.
    result.image.reset(
        images.GetMaskedImage(*path, OrNull(findMask("ignore_mask_file", {"_mask"})), &result.transparent));
    // A mask file wins; otherwise a transparent picture supplies the mask through its alpha. An
    // opaque one without a file gets no mouse mask.
    if (const CSkinFiles::Path mouseMask = findMask("ignore_mouse_mask_file", {"_mouse", "_mask"}))
        result.mouseMask.reset(images.GetMaskBitmap(*mouseMask));
    else if (result.transparent)
        result.mouseMask.reset(images.GetAlphaMask(*path));
    return result;
}

bool CSkinUIElementsHandler::AdmitImage(const CCharString& path) {
    using EAdmission = CSkinBudget::EImageAdmission;
    CSkinBudget& budget = GetParser().GetBudget();
    const std::string key = path.GetString();
    // A path judged before gets the same answer again, without reading the file or repeating the
    // warning.
    if (const std::optional<EAdmission> known = budget.FindImage(key))
        return *known == EAdmission::kAdmitted;
    // A file that is no picture is left to the loader, which fails on it as on a missing one.
    const std::optional<Core::C2DSize> size = Graphics::ReadImageFileSize(path);
    // Widened before multiplying: 70000 by 70000 is 4,900,000,000, which a 32-bit int cannot hold.
    // An unreadable size counts as 0.
    const std::int64_t pixels = size ? std::int64_t{size->width} * size->height : 0;
    const EAdmission admission = budget.AdmitImage(key, pixels, Graphics::kMaxImagePixels);
    if (admission == EAdmission::kAdmitted)
        return true;
    // Chooses both the text and the limit quoted in it, so the two conditions below have to stay
    // in step.
    const bool alone = admission == EAdmission::kTooLarge;
    CCharString message;
    message.Format(alone ? "'%s': a picture of %d by %d pixels is more than the %lld pixels that a picture may have: "
                           "it is left out"
                         : "'%s': a picture of %d by %d pixels takes the skin's pictures beyond the %lld pixels that "
                           "they may have together: it is left out",
                   path.GetString(), size->width, size->height,
                   static_cast<long long>(alone ? Graphics::kMaxImagePixels : SkinBounds::kMaxSkinImagePixels));
    Report().Warning(message);
    return false;
}

} // namespace Quarx::AppEngine
