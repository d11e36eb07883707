#pragma once

#include "graphics/2DSize.h"
#include "plugin/PluginGUI.h"

namespace Quarx::Audio::Plugin {

/// The view of a plug-in, ours or a hosted one, for the window that shows it. Its size and the size's event are read
/// on the main thread too.
class IPluginEditor : public virtual Graphics::IConst2DSize {
public:
    /// [main] Builds the view inside the parent, which stays the caller's. False when it cannot.
    virtual bool Open(GUI::NativeViewHandle parent) = 0;
    /// [main] Takes the view out of its parent; needs no `Open` before it.
    virtual void Close() = 0;

    /// [main] Called periodically while open.
    virtual void Idle() = 0;
};

class CAudioPluginInternals;

/// Shows one of our own editors, which it borrows, and tells the core of the editor, if given and borrowed too, while
/// it is shown.
class CPluginEditor : public virtual IPluginEditor {
public:
    explicit CPluginEditor(IPluginGUI& gui, CAudioPluginInternals* core = nullptr) : m_gui(gui), m_core(core) {}
    ~CPluginEditor() override { Close(); }
    CPluginEditor(const CPluginEditor&) = delete;
    CPluginEditor& operator=(const CPluginEditor&) = delete;

    Core::C2DSize GetSize() const override { return m_gui.GetSize(); }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_gui.GetSizeChangedEvent(); }

    bool Open(GUI::NativeViewHandle parent) override;
    void Close() override;
    void Idle() override {}

private:
    IPluginGUI& m_gui;
    CAudioPluginInternals* m_core;
    bool m_shown = false;
};

} // namespace Quarx::Audio::Plugin
