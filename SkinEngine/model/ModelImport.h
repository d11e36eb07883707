#pragma once

namespace Quarx::AppEngine {

class ISkinModel;
class ISkinModelExposure;

// An import registers the source's exposed objects as `<source id>.<name>`, or by their bare names when the source has
// no id, as far as the filter, which may be null, accepts that. False when a name is taken; the rest is still imported.

/// [owner] For a source that another thread serves: imports its values behind proxies into the destination, whose owner
/// calls it, and nothing else. It waits for the source's thread, as does clearing the destination, which must come
/// first. The source must not add or remove exposed objects meanwhile, nor ever remove one that was imported.
bool ImportObjectsWithProxies(ISkinModel& destination, ISkinModel& source, const ISkinModelExposure* filter);

/// For a source on the same thread: shares the objects themselves, of every kind. One that the source removes leaves
/// the destination too.
bool ImportObjects(ISkinModel& destination, ISkinModel& source, const ISkinModelExposure* filter);

/// Takes the other model's objects out of the model. An entry that merely has the same name stays.
void RemoveObjectsOfModel(ISkinModel& model, ISkinModel& other);

} // namespace Quarx::AppEngine
