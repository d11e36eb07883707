#pragma once

struct _PangoContext;

namespace Quarx::Platform {

/// The process-wide context in which text is laid out. Its metrics are not rounded to pixels, so a line measures
/// the same on every target and at every angle. For `platform/` only.
_PangoContext* GetTextContext(bool antialias);

} // namespace Quarx::Platform
