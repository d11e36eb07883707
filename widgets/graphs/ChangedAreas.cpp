#include "widgets/graphs/ChangedAreas.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

using Core::C2DRectangle;

namespace {

int64_t GetArea(const C2DRectangle& box) {
    return int64_t{box.size.width} * box.size.height;
}

/// How many pixels that neither covers their common rectangle would draw again.
int64_t GetWaste(const C2DRectangle& first, const C2DRectangle& second, const C2DRectangle& common) {
    return GetArea(common) - GetArea(first) - GetArea(second);
}

int64_t GetWaste(const C2DRectangle& first, const C2DRectangle& second) {
    return GetWaste(first, second, C2DRectangle(first).Union(second));
}

} // namespace

void CChangedAreas::Add(int index, const C2DRectangle& box) {
    if (!m_runs.empty() && index - m_runs.back().last <= kNearby) {
        SRun& run = m_runs.back();
        if (const C2DRectangle common = C2DRectangle(run.box).Union(box); GetWaste(run.box, box, common) <= kWaste) {
            run.last = index;
            run.box = common;
            return;
        }
    }
    m_runs.push_back({index, index, box});
}

const std::vector<C2DRectangle>& CChangedAreas::Take() {
    MergeToLimit();
    m_areas.clear();
    for (const SRun& run : m_runs)
        m_areas.push_back(run.box);
    m_runs.clear();
    return m_areas;
}

void CChangedAreas::MergeToLimit() {
    if (m_runs.size() <= kMaxAreas)
        return;
    // What merging each run with the next would waste. A merge changes only the wastes on either side of it, so a bar
    // graph that changed in hundreds of places costs a scan of these numbers a merge, not a union of every pair.
    std::vector<int64_t>& wastes = m_wastes;
    wastes.clear();
    for (size_t run = 0; run + 1 < m_runs.size(); ++run)
        wastes.push_back(GetWaste(m_runs[run].box, m_runs[run + 1].box));
    while (m_runs.size() > kMaxAreas) {
        // The first of equal wastes goes first.
        const auto closest = static_cast<size_t>(std::ranges::min_element(wastes) - wastes.begin());
        SRun& merged = m_runs[closest];
        merged.last = m_runs[closest + 1].last;
        merged.box.Union(m_runs[closest + 1].box);
        m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
        wastes.erase(wastes.begin() + static_cast<std::ptrdiff_t>(closest));
        if (closest > 0)
            wastes[closest - 1] = GetWaste(m_runs[closest - 1].box, merged.box);
        if (closest < wastes.size())
            wastes[closest] = GetWaste(merged.box, m_runs[closest + 1].box);
    }
}

} // namespace Quarx::DataModel::GUIWidgets
