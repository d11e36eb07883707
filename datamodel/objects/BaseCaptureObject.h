#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/CaptureObject.h"

namespace Quarx::DataModel {

/// The base of every capture object with a description of its own: all but the value. `Object` is the read-only
/// interface of the kind, such as IConstCaptureParam.
template <class Object, class Event = Core::CEventProvider>
class TBaseCaptureObject : public virtual Object, public TCaptureEvents<Event> {
public:
    using InfoRecord = typename Object::InfoType::Record;

    const typename Object::InfoType& GetInfo() const override { return m_info; }

    /// The description, for the object's owner to fill.
    InfoRecord& GetInfo() { return m_info; }

private:
    InfoRecord m_info;
};

} // namespace Quarx::DataModel
