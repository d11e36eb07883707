/*
 * Backs an off-screen layer with words of its own and a context that draws straight into them.
 */
#include "platform/graphics/NativeLayer.h"

namespace Quarx::Platform {

CNativeLayer* CNativeLayer::Create(int width, int height) {
    return IsDrawableSize(width, height) ? new CNativeLayer(width, height) : nullptr;
}

// m_words is declared before m_context, so it exists when ViewWords sizes it and outlives the
// member that refers to it.
CNativeLayer::CNativeLayer(int width, int height)
    : m_context(CDrawContext::CreateForBitmap(ViewWords(m_words, width, height))) {
}

SDrawSize CNativeLayer::GetSize() const {
    const SPixelBuffer& pixels = m_context->GetPixels();
    return {static_cast<double>(pixels.width), static_cast<double>(pixels.height)};
}

} // namespace Quarx::Platform
