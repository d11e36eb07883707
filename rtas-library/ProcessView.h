#pragma once

#include "rtas-library/LibraryTypes.h"

class CProcess;

/// The id of a view that has none; no search finds it.
constexpr FourCharCode kNoViewID = MakeCode("NONE");

/// What a process needs of the view that stands for one of its controls.
class IControlView {
public:
    /// Binds the view to a control, or with null to none.
    virtual void SetProcess(CProcess* process, int32_t index, bool notify) = 0;
    virtual void NotifyEditors() = 0;

    virtual bool IsHighlighted() const = 0;
    virtual void GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const = 0;
    virtual void SetHighlighted(bool on) = 0;
    virtual void SetHighlightInfo(int16_t color, int16_t value, const std::string& text) = 0;

protected:
    ~IControlView() = default;
};

/// [main] What a process needs of the root of its editor's views.
class IProcessView {
public:
    virtual ~IProcessView() = default;

    virtual void FinishCreate() = 0;
    virtual void SetPort(CGrafPort* port) = 0;

    /// Null draws all of the view.
    virtual void Draw(const Rect* rect) = 0;
    virtual Result MouseDown(const EventRecord& event) = 0;
    virtual void KeyDown(const EventRecord& event, bool* handled) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void MoveTo(int h, int v) = 0;
    virtual Rect GetFrame() const = 0;

    /// Null when the id names no view, or one of another kind.
    virtual IControlView* FindControlView(FourCharCode id) = 0;

    /// The id of the direct sub-view that is bound to the control; `kNoViewID` when none is.
    virtual FourCharCode GetControlViewID(int32_t index) const = 0;

    /// The control of the innermost enabled view at the point; 0 when there is none.
    virtual int32_t GetControlIndexAt(Point point) = 0;
};
