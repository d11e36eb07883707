#pragma once

// Outside programs start only for the user's own input: on a thread while it handles a click, a key or a menu choice
// of the user's. A timer, a script run by one, or a process with nobody at the display starts nothing. The openers
// ask `CUserAction::IsUnderway` before they start anything; the layer that delivers the display's input marks it.
namespace Quarx::Platform {

/// [main] Marks what runs on this thread while it exists as done for the user's own input. The layer that delivers
/// the display's input makes one for each event; a nested run of the loop lifts it until the run ends, so that a
/// timer firing within a click's modal window counts as the timer it is.
class CUserAction {
public:
    CUserAction();
    ~CUserAction();
    CUserAction(const CUserAction&) = delete;
    CUserAction& operator=(const CUserAction&) = delete;

    /// [any] Whether this thread is handling the user's input.
    static bool IsUnderway();

    /// [main] While it exists, this thread handles no input of the user's, whatever scopes lie outside it.
    class CPause {
    public:
        CPause();
        ~CPause();
        CPause(const CPause&) = delete;
        CPause& operator=(const CPause&) = delete;

    private:
        int m_outer;
    };
};

} // namespace Quarx::Platform
