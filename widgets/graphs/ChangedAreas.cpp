#include "widgets/graphs/ChangedAreas.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

using Core::C2DRectangle;

namespace {

int64_t GetArea(const C2DRectangle& box) {
    return int64_t{box.size.width} * box.size.height;
}

/// How many pixels that neither covers one rectangle around both would draw again.
int64_t GetWaste(const C2DRectangle& first, const C2DRectangle& second) {
    return GetArea(C2DRectangle(first).Union(second)) - GetArea(first) - GetArea(second);
}

} // namespace

void CChangedAreas::Add(int index, const C2DRectangle& box) {
    if (!m_runs.empty() && index - m_runs.back().last <= kNearby && GetWaste(m_runs.back().box, box) <= kWaste) {
        m_runs.back().last = index;
        m_runs.back().box.Union(box);
        return;
    }
    m_runs.push_back({index, index, box});
}

std::vector<C2DRectangle> CChangedAreas::Take() {
    while (m_runs.size() > kMaxAreas)
        MergeClosest();
    std::vector<C2DRectangle> areas;
    for (const SRun& run : m_runs)
        areas.push_back(run.box);
    m_runs.clear();
    return areas;
}

void CChangedAreas::MergeClosest() {
    const auto waste = [](const SRun& left, const SRun& right) { return GetWaste(left.box, right.box); };
    auto closest = m_runs.begin();
    for (auto run = m_runs.begin(); run + 1 != m_runs.end(); ++run)
        if (waste(*run, *(run + 1)) < waste(*closest, *(closest + 1)))
            closest = run;
    const auto next = closest + 1;
    closest->last = next->last;
    closest->box.Union(next->box);
    m_runs.erase(next);
}

} // namespace Quarx::DataModel::GUIWidgets
