/*
 * Stands in for a plug-in's editor in tests: what the plug-in sets is kept in public fields, which
 * a test can read or change directly, and the size and opacity getters answer from them. No method
 * here raises the three change events, so a test that alters a field has to raise the matching
 * event itself if listeners are to learn of it.
 */
#pragma once

#include "audio/connections/GUIConnections.h"
#include "foundation/serialization/DataStream.h"
#include "plugin/PluginGUI.h"

#include <atomic>

namespace Quarx::Testing {

/// An editor without a window, which notes what it is told. Its share of the state is one number.
class CTestGUI : public virtual Audio::Plugin::IPluginGUI {
public:
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("zoom", zoom); }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override {
        // Reads into a local, so a failed read leaves the present zoom alone and the load still
        // succeeds.
        if (int stored = 0; stream.ReadInt("zoom", stored))
            zoom = stored;
        return true;
    }

    void SetConnections(const Audio::Plugin::IPluginGUIConnections* source) override { connections.AssignFrom(source); }
    // Fails only for a null view, which also clears an earlier parent.
    bool Open(GUI::NativeViewHandle view) override { return (parent = view) != nullptr; }
    void Close() override { parent = nullptr; }
    void SetVisible(bool visible) override { isVisible = visible; }
    void SetBounds(const Core::C2DRectangle& bounds) override { size = bounds.size; }
    void Redraw() override {}
    Core::C2DSize GetSize() const override { return size; }
    const char* GetText() const override { return ""; }
    // Stays null even after Open, as there is no window.
    GUI::NativeViewHandle GetNativeView() const override { return nullptr; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return sizeChanged; }
    Core::IEventProvider& GetStateChangedEvent() const override { return stateChanged; }
    double GetOpacity() const override { return opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return opacityChanged; }
    void SuspendModel() override { isSuspended = true; }
    void ResumeModel() override { isSuspended = false; }

    std::atomic<int> zoom = 0;
    Audio::Plugin::CGUIConnections connections;
    GUI::NativeViewHandle parent = nullptr;
    Core::C2DSize size{300, 200};
    double opacity = 1;
    bool isVisible = false;
    bool isSuspended = false;
    // Mutable because the const getters hand these out as non-const references.
    mutable Core::CEventProvider sizeChanged;
    mutable Core::CEventProvider stateChanged;
    mutable Core::CEventProvider opacityChanged;
};

} // namespace Quarx::Testing
