#pragma once

#include "platform/ui/Window.h"

#include <array>
#include <cstddef>

struct _GdkWindow;
struct _XDisplay;

namespace Quarx::Platform {

/// [main] Learns early enough whether the display has taken the copies that a window's paints sent from its screen
/// bitmaps, so that a paint that writes one of them again finds the answer come and need not wait for it.
///
/// Cairo writes a bitmap again only once the display has answered a request after the bitmap's last copy, and asks
/// with a round trip where none came. Nothing comes back from the display while a window only paints, so the
/// question is asked here as soon as a turn asks for a paint, and the answer is read just before the paint, while
/// the turn's other work went on meanwhile. What is asked and waited for here is never needed for correctness:
/// where the answer is late or lost, Cairo asks for itself.
class CTakenCopies {
public:
    /// Paints after which a bitmap is written again.
    static constexpr std::size_t kPaintsInTurn = CWindow::kScreenBitmapsInTurn;

    CTakenCopies() = default;
    CTakenCopies(const CTakenCopies&) = delete;
    CTakenCopies& operator=(const CTakenCopies&) = delete;
    ~CTakenCopies();

    /// A turn will paint the window: asks now where the bitmap that the paint writes may still be read.
    void AskAhead(_GdkWindow* window);
    /// Before a paint: takes the answer to what was asked, so that neither Cairo nor GDK waits or wakes for it.
    void TakeAnswer(_GdkWindow* window);
    /// After a paint that sent copies to the display.
    void NotePaint(_GdkWindow* window);

private:
    /// The X connection of the window and what a question names in it, looked up once for each window.
    struct SConnection {
        _XDisplay* display = nullptr;
        unsigned long window = 0;
        unsigned long answerAtom = 0;
    };

    /// Null for no window or one of another backend. The window is held for as long as it is the one known, so that
    /// no later window can come at its address.
    const SConnection* Connect(_GdkWindow* window);

    _GdkWindow* m_window = nullptr;
    SConnection m_connection;
    /// The last request of each of the last paints, by the paint's number modulo their count; zero for none.
    std::array<unsigned long, kPaintsInTurn> m_paintEnds{};
    std::size_t m_paints = 0;
    /// The request that asks, or zero while none is under way.
    unsigned long m_question = 0;
};

} // namespace Quarx::Platform
