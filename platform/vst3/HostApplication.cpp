/*
 * Answers what a plug-in asks of its host: its interfaces, its name, and new messages or attribute
 * lists.
 */
#include "platform/vst3/HostApplication.h"

#include "platform/vst3/HostMessage.h"
#include "platform/vst3/StringConvert.h"

namespace Steinberg::Vst {
namespace {

/// Answers a new object as the interface that was asked for, or nothing.
template <class Object>
tresult AnswerNew(TUID interfaceId, void** object) {
    auto* made = new Object;
    const tresult result = made->queryInterface(interfaceId, object);
    // Drops the reference held since construction. After a successful query the caller's own
    // remains; after a failed one the object is freed.
    made->release();
    return result;
}

} // namespace

tresult HostApplication::queryInterface(const TUID interfaceId, void** object) {
    return AnswerInterfaces<IHostApplication, FUnknown>(interfaceId, object, this);
}

tresult HostApplication::getName(String128 name) {
    CopyToUTF16("VST3 host", name);
    return kResultOk;
}

tresult HostApplication::createInstance(TUID classId, TUID interfaceId, void** object) {
    if (!object)
        return kInvalidArgument;
    *object = nullptr;
    // Host objects have no class ids of their own, so the interface's id names the class too.
    if (IMessage::iid.Matches(classId))
        return AnswerNew<HostMessage>(interfaceId, object);
    if (IAttributeList::iid.Matches(classId))
        return AnswerNew<HostAttributeList>(interfaceId, object);
    return kResultFalse;
}

} // namespace Steinberg::Vst
