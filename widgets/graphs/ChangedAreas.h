#pragma once

#include "foundation/geometry/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarx::DataModel::GUIWidgets {

/// Gathers the boxes that changed samples of a drawing cover, in the order of the samples, into a few rectangles:
/// neighbouring changes share one, and distant ones keep their own, so that the unchanged parts between them are not
/// drawn again.
class CChangedAreas {
public:
    /// At most this many rectangles come out; more are merged with their nearest neighbours.
    static constexpr size_t kMaxAreas = 2;

    /// Indices come in increasing order. The box is in pixels.
    void Add(int index, const Core::C2DRectangle& box);
    /// The rectangles, which starts a new collection; valid until the next `Take`. Where there would be too many, the
    /// neighbours whose common rectangle adds the fewest pixels are merged first. The memory stays for the next
    /// collection, so that a steady stream of them asks for none.
    const std::vector<Core::C2DRectangle>& Take();

private:
    struct SRun {
        int first;
        int last;
        Core::C2DRectangle box;
    };

    /// Changes of samples this close together are drawn as one, unless that draws many more pixels than each alone:
    /// drawing a part again costs about as much as this many pixels.
    static constexpr int kNearby = 8;
    static constexpr int64_t kWaste = 256;

    /// Merges the neighbours whose common rectangle adds the fewest pixels until at most `kMaxAreas` runs are left.
    void MergeToLimit();

    std::vector<SRun> m_runs;
    std::vector<Core::C2DRectangle> m_areas;
    /// What merging each run with the next would waste.
    std::vector<int64_t> m_wastes;
};

} // namespace Quarx::DataModel::GUIWidgets
