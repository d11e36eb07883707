#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/CaptureObject.h"
#include "foundation/core/Connection.h"

namespace Quarx::DataModel::Controls {

/// Mirrors the text and the description of a string. Its gesture is its own widget's, not the string's.
/// It runs on the thread on which the string notifies.
class CBaseStringViewer : public CCaptureEvents, public virtual IConstCaptureString {
public:
    /// The string is borrowed and never null, here as in `SetSource`.
    explicit CBaseStringViewer(IConstCaptureString* source) : m_source(source) { SetSource(source); }

    /// Notifies when the new string's text differs from the old one's.
    void SetSource(IConstCaptureString* source);

    const char* GetValue() const override { return m_source->GetValue(); }
    const Objects::IConstStringInfo& GetInfo() const override { return m_source->GetInfo(); }

protected:
    bool IsSourceAlive() const { return m_sourceListener.IsConnected(); }

private:
    IConstCaptureString* m_source;
    Core::CConnection m_sourceListener;
};

class CStringViewer : public CBaseStringViewer, public virtual Core::TIConnect<IConstCaptureString> {
public:
    using CBaseStringViewer::CBaseStringViewer;

    void Connect(IConstCaptureString* source) override { SetSource(source); }
};

/// A mirror that passes texts and gestures on to its string, and so can stand in for it.
class CStringControl : public CBaseStringViewer,
                       public virtual ICaptureString,
                       public virtual Core::TIConnect<ICaptureString> {
public:
    /// The string is borrowed and never null, here as in `Connect`.
    explicit CStringControl(ICaptureString* target) : CBaseStringViewer(target), m_target(target) {}
    /// Ends a gesture that is still open.
    ~CStringControl() override;

    void Connect(ICaptureString* target) override;

    void SetValue(const char* text) override { m_target->SetValue(text); }
    void Capture() override { SetGesture(true); }
    void Release() override { SetGesture(false); }

private:
    void SetGesture(bool captured);

    ICaptureString* m_target;
};

} // namespace Quarx::DataModel::Controls
