#include "foundation/core/Connection.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/CustomWidget.h"
#include "gui/macos/2DRectangleGraphics.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/FrameWindow.h"
#include "gui/macos/HostWindows.h"
#include "gui/macos/MessageBox.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/ViewFunctions.h"
#include "tests/support/gui/ScriptedAlerts.h"

#include <gtest/gtest.h>

namespace Quarx::GUI {
namespace {

using Platform::EAlertStyle;
using Platform::EEventType;
namespace Flags = Platform::ModifierFlags;

TEST(WithoutADisplay, WindowsFailCleanlyAndWidgetsStillWork) {
    ASSERT_FALSE(ApplicationLoad());
    CFrameWindow window;
    EXPECT_FALSE(window.Create(nullptr));
    // The window was never created, so RunModal has to return at once; a modal loop here would
    // hang the test.
    window.RunModal();
    window.Center();
    EXPECT_EQ(window.GetContentWidget(), nullptr);

    const auto measuringView = Platform::Make<Platform::CView>();
    CIsolationWidget widget;
    widget.SetSize({600, 400});
    // The failed attempt must leave the widget usable: the next line attaches it to a plain view,
    // and it still has the 600 by 400 given before any view existed.
    EXPECT_FALSE(widget.CreateForWindow(window));
    EXPECT_TRUE(widget.CreateInNativeView(measuringView.Get()));
    EXPECT_EQ(widget.GetSize(), Core::C2DSize(600, 400));
    EXPECT_EQ(CreateCarbonChildWindow(widget.GetNativeView(), {1, 1}), nullptr);

    Testing::CScriptedAlerts alerts;
    alerts.LetAppear();
    EXPECT_EQ(MessageBox::ShowQuestion({.buttons = {"Yes"}, .buttonCount = 1}), MessageBox::kNoAnswer);
}

TEST(MessageBoxes, ShowWhatTheyAreGivenAndAnswerTheButton) {
    Testing::CScriptedAlerts alerts;
    MessageBox::ShowError(nullptr, "text", nullptr);
    for (const auto& [kind, style] :
         {std::pair{2, EAlertStyle::Critical}, {3, EAlertStyle::Warning}, {5, EAlertStyle::Informational}}) {
        alerts.PressButton(3);
        // The count of 6 exceeds the four buttons given, and four are shown. The null one becomes
        // an empty title instead of being dropped, which keeps the later button in its place.
        EXPECT_EQ(MessageBox::ShowQuestion({nullptr, "text", "title", {"a", "b", nullptr, "d"}, 6, 0, kind}), 3);
        EXPECT_EQ(alerts.GetShown().back().style, style);
    }
    // The front entry is the ShowError call made before the loop, the back entry the last
    // question.
    EXPECT_EQ(alerts.GetShown().front().information, "text");
    EXPECT_EQ(alerts.GetShown().front().style, EAlertStyle::Critical);
    EXPECT_EQ(alerts.GetShown().back().message, "title");
    EXPECT_EQ(alerts.GetShown().back().buttons, (std::vector<std::string>{"a", "b", "", "d"}));
}

TEST(EventRecords, KeysGiveTheirCodeAndOnlyCharactersThatFitAByte) {
    // A character is reported as a signed byte: U+00E9 is 233, which reads as 233 - 256 = -23.
    // U+0444 does not fit a byte and gives -1, though the key code still says that there was a
    // character.
    const struct {
        EEventType type;
        const char16_t* characters;
        uint32_t flags;
        int code;
        int character;
    } cases[] = {
        {EEventType::KeyDown, u"\u00E9", 0, kKeyCharacter, -23},
        {EEventType::KeyDown, u"\u0444", 0, kKeyCharacter, -1},
        {EEventType::KeyUp, u"\uF72B", Flags::kFunction, kKeyCharacter, -1},
        {EEventType::KeyDown, u"", 0, kKeyNone, -1},
        {EEventType::KeyDown, u"\uF735", 0, kKeyAlt, -1},
        {EEventType::KeyDown, u"\uF73B", 0, kKeyNone, -1},
        {EEventType::KeyDown, u"\uF73C", 0, kKeyCharacter, -1},
        {EEventType::KeyDown, u"\x7F", Flags::kFunction, kKeyDelete, 127},
        {EEventType::FlagsChanged, u"", Flags::kOption | Flags::kShift, kKeyAlt, -1},
        {EEventType::FlagsChanged, u"", Flags::kControl, kKeyNone, -1},
    };
    for (const auto& [type, characters, flags, code, character] : cases) {
        const auto event = Platform::CEvent::Create(type);
        event->characters = event->charactersIgnoringModifiers = characters;
        event->modifierFlags = flags;
        const Private::COSXNativeNSEvent call(nullptr, nullptr, event.Get());
        const Private::COSXKeyEvent key(call);
        // For an empty string, characters[0] is the terminating zero, so the message can print it.
        EXPECT_EQ(std::pair(key.GetKeyCode(), key.GetChar()), std::pair(code, character)) << int(characters[0]);
        EXPECT_FALSE(key.IsKeyPressed(3));
    }
}

TEST(EventRecords, WheelDeltasAreCutTowardZero) {
    const auto event = Platform::CEvent::Create(EEventType::ScrollWheel);
    // The record is built once, before any delta is set, so it has to read the event anew in each
    // round. Cutting turns -2.9 into -2, where rounding down would give -3.
    const Private::COSXNativeNSEvent call(nullptr, nullptr, event.Get());
    for (const auto& [delta, whole] : {std::pair{0.6, 0}, {-2.9, -2}}) {
        event->deltaY = delta;
        EXPECT_EQ(Private::COSXMouseWheelEvent(call).GetDelta(), whole);
    }
}

TEST(PlainViews, GrowingMovesOnlyTheSubviewsThatHaveAWidgetOrAskForIt) {
    const auto parent = Platform::Make<Platform::CView>();
    parent->SetFrameSize({100, 200});
    const auto plain = Platform::Make<Platform::CView>();
    // Native views count from the bottom, widgets from the top: 200 - 150 - 30 puts this view 20
    // below the parent's top edge.
    plain->SetFrame({{10, 150}, {40, 30}});
    parent->AddSubview(*plain);
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(plain.Get()), Core::C2DPoint(10, 20));
    CIsolationWidget following, staying;
    following.CreateInNativeView(parent.Get());
    staying.CreateInNativeView(parent.Get());
    OSXGUIUtils::MarkShouldNotMoveWhileResize(staying.GetNativeView());

    // A subview whose native origin stays put ends up 20 further from the top, as the plain view
    // goes from 20 to 40. The widget's view is moved along and keeps its 0, unless it was marked,
    // in which case it lands at 20.
    OSXGUIUtils::SetViewSize(parent.Get(), {100, 220});
    EXPECT_EQ(OSXGUIUtils::GetViewPosition(plain.Get()).y, 40);
    EXPECT_EQ(following.GetPosition().y, 0);
    EXPECT_EQ(staying.GetPosition().y, 20);
}

TEST(Targets, AMenuItemTargetPassesOnTheSendersIndexUntilItIsDisconnected) {
    const NativeClassHandle menuClass = ObjCRuntime::AllocateClass("TestMenu");
    // The menu answers 7 for whatever item it is asked about, so a 7 in the list proves that the
    // index came from the menu.
    Platform::Messages::kIndexOfItem.AddTo(menuClass, [](auto*, auto, auto*) { return 7; });
    menuClass->Register();
    const auto menu = Platform::Make<Platform::CObject>(menuClass);
    std::vector<int> chosen;
    Core::TLambdaArgCommand<int> command([&](int index) { chosen.push_back(index); });

    const auto target = OSXGUIUtils::CreateMenuItemTarget(&command, nullptr);
    // Without a menu there is no index to pass on, so the command must not run. Of the three sends
    // only the middle one, with a menu and still connected, counts.
    OSXGUIUtils::kMenuItemSelected.Send(target.Get(), nullptr);
    OSXGUIUtils::SetMenuOfTarget(target.Get(), menu.Get());
    OSXGUIUtils::kMenuItemSelected.Send(target.Get(), nullptr);
    OSXGUIUtils::DisconnectTarget(target.Get());
    OSXGUIUtils::kMenuItemSelected.Send(target.Get(), nullptr);
    EXPECT_EQ(chosen, std::vector{7});
    menuClass->Dispose();
}

TEST(HostUtilities, ConvertColoursStringsAndVersions) {
    for (int level = 0; level < 256; ++level) {
        const Graphics::CRGBColor color(level, 255 - level, 0);
        ASSERT_EQ(OSXGUIUtils::FromNSColor(OSXGUIUtils::CreateNSColor(color).Get()), color);
    }
    Core::CCharString text = "kept";
    // A null string leaves the text as it was, but one that cannot be converted empties it, so
    // false alone does not tell a caller what the text now holds.
    EXPECT_FALSE(CFStringToCharString(nullptr, text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(CFStringToCharString(OSXGUIUtils::CreateNSString("\xFF").Get(), text));
    EXPECT_TRUE(text.IsEmpty());
    // A version exactly on a bound belongs to the higher index: 823.9 gives 0 and 824 gives 1.
    for (const auto& [version, index] : {std::pair{823.9, 0}, {824, 1}, {1388.9, 7}, {2000, 8}})
        EXPECT_EQ(GetAppKitVersionIndex(version), index);
}

TEST(RectangleGraphics, OutlinesItsAreaAndAsksForARedrawOnlyOnAChange) {
    Graphics::C2DRectangleGraphics outline;
    outline.SetSize({5, 4});
    int invalidations = 0;
    const Core::CConnection connection(outline.GetInvalidateEvent(), [&](const auto&) { ++invalidations; });
    const Graphics::CRGBColor green(0, 255, 0);
    outline.SetColor(green);
    outline.SetColor(green);
    EXPECT_EQ(invalidations, 1);

    const Graphics::CDIBBitmap bitmap({8, 8}, 32);
    // The temporary owner releases the surface at the end of this statement, before the pixels are
    // read. In a 5 by 4 outline x = 4 is the last column, while {2, 2} lies inside and stays
    // untouched.
    outline.Draw(*std::unique_ptr<Graphics::IDrawSurface>(bitmap.CreateDrawSurface()), nullptr);
    EXPECT_EQ(GetBitmapPixel(bitmap, {4, 2}), green);
    EXPECT_EQ(GetBitmapPixel(bitmap, {2, 2}), Graphics::CRGBColor());
}

} // namespace
} // namespace Quarx::GUI
