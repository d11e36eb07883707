#pragma once

struct _GtkWidget;

namespace Quarx::Platform {

class CWindowPeer;

/// A GTK container that leaves its size, the places of its children and all painting to the peer.
_GtkWidget* CreateCanvas(CWindowPeer& peer);

/// For a peer that is about to go.
void DetachCanvas(_GtkWidget* canvas);

} // namespace Quarx::Platform
