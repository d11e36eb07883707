/*
 * Writes property lists to bytes in memory and reads them back, and checks which bytes and lists
 * are refused; a last test does the same for the escapes of a file URL. Write and Read each open a
 * stream of their own, so the bytes are all that passes between them. Objects from Create and Copy
 * calls are owned by the caller, and Adopt hands that reference to a TRef.
 */
#include "platform/au/CoreFoundation.h"

#include <gtest/gtest.h>

namespace Quarx::Platform::AU {
namespace {

TRef<CObject> Adopt(CFTypeRef value) {
    return TRef<CObject>::Adopt(value);
}

/// What `CFPropertyListWriteToStream` gives for the list.
std::vector<UInt8> Write(CFPropertyListRef list) {
    const auto stream = TRef<CStream>::Adopt(CFWriteStreamCreateWithAllocatedBuffers(nullptr, nullptr));
    CFWriteStreamOpen(stream.Get());
    const CFIndex length = CFPropertyListWriteToStream(list, stream.Get(), kCFPropertyListBinaryFormat_v1_0, nullptr);
    const auto data =
        TRef<CData>::Adopt(static_cast<CData*>(CFWriteStreamCopyProperty(stream.Get(), kCFStreamPropertyDataWritten)));
    // The length returned has to agree with what the stream holds. This is true of a refused list
    // too, where both are 0 and the result is empty.
    EXPECT_EQ(length, CFDataGetLength(data.Get()));
    return data->bytes;
}

TRef<CObject> Read(const std::vector<UInt8>& bytes) {
    // The stream reads the caller's bytes in place and, with kCFAllocatorNull, does not free them,
    // so the vector has to live until the list is made.
    const auto stream = TRef<CStream>::Adopt(
        CFReadStreamCreateWithBytesNoCopy(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size()), kCFAllocatorNull));
    CFReadStreamOpen(stream.Get());
    return Adopt(CFPropertyListCreateFromStream(nullptr, stream.Get(), 0, kCFPropertyListImmutable, nullptr, nullptr));
}

TEST(PropertyList, CarriesNestedValuesThroughItsBytes) {
    const auto dictionary = TRef<CDictionary>::Adopt(CFDictionaryCreateMutable(nullptr));
    const Float64 number = 0.25;
    const UInt8 bytes[] = {0, 1, 255};
    // Detach gives up the TRef's hold on the number, so the plain array owns a reference that is
    // released by hand below.
    CFTypeRef items[] = {CFSTR("text"), Adopt(CFNumberCreate(nullptr, kCFNumberFloat64Type, &number)).Detach()};
    CFDictionarySetValue(dictionary.Get(), CFSTR("list"), Adopt(CFArrayCreate(nullptr, items, 2)).Get());
    // The array must hold its own reference by now, as the number is still written and read back
    // after this.
    CFRelease(items[1]);
    CFDictionarySetValue(dictionary.Get(), CFSTR("bytes"), Adopt(CFDataCreate(nullptr, bytes, 3)).Get());

    const TRef<CObject> read = Read(Write(dictionary.Get()));
    auto* copy = As<CDictionary>(read.Get());
    ASSERT_TRUE(copy);
    auto* list = As<CArray>(CFDictionaryGetValue(copy, CFSTR("list")));
    ASSERT_EQ(CFArrayGetCount(list), 2);
    EXPECT_EQ(As<CString>(CFArrayGetValueAtIndex(list, 0))->GetText(), "text");
    Float64 value = 0;
    EXPECT_TRUE(CFNumberGetValue(As<CNumber>(CFArrayGetValueAtIndex(list, 1)), kCFNumberFloat64Type, &value));
    EXPECT_EQ(value, 0.25);
    EXPECT_EQ(As<CData>(CFDictionaryGetValue(copy, CFSTR("bytes")))->bytes, std::vector<UInt8>(bytes, bytes + 3));
}

TEST(PropertyList, RefusesBytesThatAreNoWholeList) {
    const auto array = Adopt(CFArrayCreate(nullptr, nullptr, 0));
    std::vector<UInt8> bytes = Write(CFSTR("a longer text"));
    std::vector<UInt8> truncated(bytes.begin(), bytes.end() - 3);
    std::vector<UInt8> overlong = bytes;
    overlong.push_back(0);
    std::vector<UInt8> damaged = bytes;
    // One flipped bit in the first byte is enough to have the list refused.
    damaged[0] ^= 1;
    for (const auto& broken : {truncated, overlong, damaged, std::vector<UInt8>{}})
        EXPECT_FALSE(Read(broken));

    // Far deeper than any unit's settings, and refused before it could exhaust the stack.
    TRef<CObject> nested = array;
    // Each round wraps the last array in a new one, which has to keep it alive once nested is
    // assigned. After 100 rounds the list is 101 arrays deep, counting the empty one inside.
    for (int depth = 0; depth < 100; ++depth) {
        CFTypeRef inner = nested.Get();
        nested = Adopt(CFArrayCreate(nullptr, &inner, 1));
    }
    EXPECT_TRUE(Write(nested.Get()).empty());
    // The list is refused without a stream to write to as well.
    EXPECT_EQ(CFPropertyListWriteToStream(nested.Get(), nullptr, kCFPropertyListBinaryFormat_v1_0, nullptr), 0);
}

// The space becomes %20 and the percent sign itself %25; were it left alone, the way back could
// take it for the start of an escape.
TEST(URL, EscapesItsPathAndGivesItBack) {
    const std::string path = "/Plug-ins/Test Units%.component";
    const auto url = TRef<CURL>::Adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(path.data()), static_cast<CFIndex>(path.size()), true));
    const auto escaped = TRef<CString>::Adopt(CFURLCopyPath(url.Get()));
    EXPECT_EQ(escaped->GetText(), "/Plug-ins/Test%20Units%25.component");
    const auto plain =
        TRef<CString>::Adopt(CFURLCreateStringByReplacingPercentEscapes(nullptr, escaped.Get(), CFSTR("")));
    EXPECT_EQ(plain->GetText(), path);
    // An escape needs two digits, so this one gives null and not a partly replaced text.
    EXPECT_FALSE(CFURLCreateStringByReplacingPercentEscapes(nullptr, CFSTR("%2"), CFSTR("")));
}

} // namespace
} // namespace Quarx::Platform::AU
