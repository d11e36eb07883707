#pragma once

#include "platform/graphics/DrawContext.h"

namespace Quarx::Platform {

/// An off-screen drawing with its own memory, made once and drawn many times. It starts transparent.
class CNativeLayer : public CCounted {
public:
    /// Null for a size that no bitmap can have.
    static CNativeLayer* Create(int width, int height);

    /// The context that draws into the layer. It must not be used after the layer is gone.
    CDrawContext& GetContext() const { return *m_context; }

    SDrawSize GetSize() const;

private:
    CNativeLayer(int width, int height);

    std::vector<std::uint32_t> m_words;
    TCountedPtr<CDrawContext> m_context;
};

} // namespace Quarx::Platform
