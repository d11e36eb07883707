#pragma once

#include "platform/vst3/Processing.h"
#include "platform/vst3/RefCounted.h"

#include <memory>
#include <vector>

namespace Steinberg::Vst {

class ParameterChanges;

/// The points of one parameter in one block, in a fixed room. Owned by its `ParameterChanges`.
class ParameterValueQueue final : public IParamValueQueue {
public:
    static constexpr int32 kPointRoom = 64;

    explicit ParameterValueQueue(ParameterChanges& owner) : m_owner(owner) { m_points.reserve(kPointRoom); }

    tresult queryInterface(const TUID interfaceId, void** object) override;
    /// Both count on the owner, which outlives its queues.
    uint32 addRef() override;
    uint32 release() override;

    ParamID getParameterId() override { return m_id; }
    int32 getPointCount() override { return static_cast<int32>(m_points.size()); }
    tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
    /// Keeps the points in order of their offsets; a point at an offset that is taken replaces that one.
    tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

    void Reset(ParamID id) {
        m_id = id;
        m_points.clear();
    }

private:
    struct Point {
        int32 offset;
        ParamValue value;
    };

    ParameterChanges& m_owner;
    ParamID m_id = 0;
    std::vector<Point> m_points;
};

/// The changes of one block: at most one queue for each parameter. Only construction allocates.
class ParameterChanges final : public TRefCounted<ParameterChanges, IParameterChanges> {
public:
    explicit ParameterChanges(int32 room);

    int32 getParameterCount() override { return m_used; }
    IParamValueQueue* getParameterData(int32 index) override;
    /// The queue of that parameter, made when missing; null when the room is used up.
    IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

    void clearQueue() { m_used = 0; }

private:
    std::vector<std::unique_ptr<ParameterValueQueue>> m_queues;
    int32 m_used = 0;
};

} // namespace Steinberg::Vst
