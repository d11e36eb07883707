/*
 * Builds the convenient reads on the virtual ones and takes ownership of the raw copies these hand
 * out.
 */
#include "foundation/serialization/DataStream.h"

#include "foundation/core/NamedAttributes.h"
#include "foundation/core/TextFunctions.h"

namespace Quarx::Serialization {

bool IsUndoContext(const Containers::IConstNamedAttributes* context) {
    return context && Core::SafeStrEqual(context->GetValue(kApplicativeContext), kUndoContext);
}

bool IReadDataStream::ReadNewData(const char* name, void*& data, std::int32_t& size) const {
    unsigned int unsignedSize = 0;
    // The unsigned variable selects the virtual overload; passing `size` would call this function
    // again. Its initial 0 is what a missing item reports.
    const bool read = ReadNewData(name, data, unsignedSize);
    size = static_cast<std::int32_t>(unsignedSize);
    return read;
}

bool IReadDataStream::ReadText(const char* name, Core::CCharString& text) const {
    char* copy = nullptr;
    if (!ReadString(name, copy))
        return false;
    // Takes over the `new[]` copy, so it must not be deleted here.
    text.Adopt(copy);
    return true;
}

bool IReadDataStream::ReadBytes(const char* name, std::vector<unsigned char>& bytes) const {
    void* data = nullptr;
    unsigned int size = 0;
    if (!ReadNewData(name, data, size))
        return false;
    // Owns the copy before `assign`, which can throw while allocating. An empty item gives null
    // and 0, hence an empty range.
    const std::unique_ptr<unsigned char[]> copy(static_cast<unsigned char*>(data));
    bytes.assign(copy.get(), copy.get() + size);
    return true;
}

} // namespace Quarx::Serialization
