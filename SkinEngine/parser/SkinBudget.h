#pragma once

#include "SkinEngine/parser/SkinBounds.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Quarx::AppEngine {

/// [main] What one skin may make, shared by the parser that reads the skin and by those that build its collections'
/// items, so that items nested in items count against one bound.
class CSkinBudget {
public:
    enum class EImageAdmission { kAdmitted, kTooLarge, kSkinFull };

    /// Each item counts as one element more, so one collection of the most items that it may have, each of one
    /// element, fits in `SkinBounds::kMaxItemElements`; once the items hold that many, no more are made. An item that
    /// is made may pass it by its own elements, which the bounds of a parse hold.
    bool IsItemBudgetSpent() const { return m_itemElements >= SkinBounds::kMaxItemElements; }
    void SpendItemElements(int count) { m_itemElements += count; }
    /// For the elements of an item that is removed.
    void RefundItemElements(int count) { m_itemElements -= count; }
    /// True the first time only: the refusal of items is told once for the skin.
    bool TakeFirstItemRefusal() { return !std::exchange(m_itemRefusalTold, true); }

    /// The answer given for a picture before, if any.
    std::optional<EImageAdmission> FindImage(const std::string& path) const;
    /// Counts a picture of at most `maxPixels` against the skin's; the answer is kept for its path.
    EImageAdmission AdmitImage(const std::string& path, std::int64_t pixels, std::int64_t maxPixels);

private:
    int m_itemElements = 0;
    bool m_itemRefusalTold = false;
    std::int64_t m_imagePixels = 0;
    std::map<std::string, EImageAdmission, std::less<>> m_images;
};

} // namespace Quarx::AppEngine
