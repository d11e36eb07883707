#pragma once

#include "platform/au/AudioUnitTypes.h"
#include "platform/system/Bundle.h"
#include "platform/ui/Values.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// [any] Counted values that units hand to their hosts, and their property lists. A value's last release frees it; one
// made by a "Create" or "Copy" call belongs to the caller.
namespace Quarx::Platform::AU {

class CArray : public CObject {
public:
    static CClass* StaticClass();
    std::vector<TRef<CObject>> values;
};

class CData : public CObject {
public:
    static CClass* StaticClass();
    std::vector<UInt8> bytes;
};

class CDictionary : public CObject {
public:
    static CClass* StaticClass();
    std::map<std::string, TRef<CObject>, std::less<>> values;
};

class CNumber : public CObject {
public:
    static CClass* StaticClass();
    double value = 0;
};

/// A file's place.
class CURL : public CObject {
public:
    static CClass* StaticClass();
    std::string path;
    bool isDirectory = false;
};

/// A folder of code and data, with its description in "Contents/Info.plist" (a property list) and its resources in
/// the folder "Contents/Resources/<name>.rsrc".
class CFBundle : public CObject {
public:
    static CClass* StaticClass();
    std::unique_ptr<CBundle, SBundleReleaser> bundle;
    TRef<CDictionary> info;
};

/// Bytes being written or read.
class CStream : public CObject {
public:
    static CClass* StaticClass();
    std::vector<UInt8> written;
    const UInt8* readBytes = nullptr;
    CFIndex readLength = 0;
    CFIndex position = 0;
    bool open = false;
};

using CFAllocatorRef = const void*;
using CFArrayRef = CArray*;
using CFDataRef = CData*;
using CFDictionaryRef = CDictionary*;
using CFMutableDictionaryRef = CDictionary*;
using CFNumberRef = CNumber*;
using CFURLRef = CURL*;
using CFBundleRef = CFBundle*;
using CFWriteStreamRef = CStream*;
using CFReadStreamRef = CStream*;
using CFPropertyListRef = CObject*;
using CFStringEncoding = UInt32;
using CFNumberType = CFIndex;
using ResFileRefNum = int16_t;

inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;
/// As the deallocator of bytes: they are not freed.
extern const CFAllocatorRef kCFAllocatorNull;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
constexpr CFNumberType kCFNumberSInt32Type = 3;
constexpr CFNumberType kCFNumberFloat64Type = 6;

enum CFPropertyListFormat : CFIndex { kCFPropertyListBinaryFormat_v1_0 = 200 };
enum : CFIndex { kCFPropertyListImmutable = 0 };
/// The key of a write stream's bytes.
extern const CFStringRef kCFStreamPropertyDataWritten;
extern const CFStringRef kCFRunLoopDefaultMode;
extern const CFStringRef kCFBundleNameKey;

CFTypeRef CFRetain(CFTypeRef value);
void CFRelease(CFTypeRef value);
/// A string that lives as long as the process. Do not release it.
CFStringRef CFSTR(const char* text);

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding);
/// Takes a reference to each value.
CFArrayRef CFArrayCreate(CFAllocatorRef, const CFTypeRef* values, CFIndex count);
CFIndex CFArrayGetCount(CFArrayRef array);
/// Borrowed.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);
CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length);
const UInt8* CFDataGetBytePtr(CFDataRef data);
CFIndex CFDataGetLength(CFDataRef data);
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef);
/// Keys are strings.
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value);
/// Borrowed; null when absent.
CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key);
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value);
bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* path, CFIndex length,
                                                 Boolean isDirectory);
/// The path with percent escapes, as a URL carries it.
CFStringRef CFURLCopyPath(CFURLRef url);
/// Undoes every escape except those of the characters in `leaveEscaped`. Null for a broken escape.
CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef, CFStringRef text, CFStringRef leaveEscaped);

/// Null when nothing is at the place.
CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url);
/// Borrowed; an empty dictionary when the bundle has no description.
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
/// -1 when the bundle has no resources.
ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle);
void CFBundleCloseBundleResourceMap(CFBundleRef bundle, ResFileRefNum file);

CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef, CFAllocatorRef);
Boolean CFWriteStreamOpen(CFWriteStreamRef stream);
void CFWriteStreamClose(CFWriteStreamRef stream);
/// A new `CData` for `kCFStreamPropertyDataWritten`, else null.
CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef property);
/// The bytes must outlive the stream.
CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef, const UInt8* bytes, CFIndex length,
                                                  CFAllocatorRef bytesDeallocator);
Boolean CFReadStreamOpen(CFReadStreamRef stream);

/// Strings, data, numbers, arrays and dictionaries. Answers the bytes written, 0 on failure.
CFIndex CFPropertyListWriteToStream(CFPropertyListRef list, CFWriteStreamRef stream, CFPropertyListFormat format,
                                    CFStringRef* errorString);
/// Reads `length` bytes, or up to the end for 0. Null for bytes that are no property list.
CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef, CFReadStreamRef stream, CFIndex length,
                                                 CFIndex options, CFPropertyListFormat* format,
                                                 CFStringRef* errorString);

/// The folder of a bundle's resources, "Contents/Resources/<name>.rsrc".
std::string GetBundleResourceFolder(const std::string& bundlePath);

/// The property list in its stored form; for files that describe bundles.
std::vector<UInt8> WritePropertyList(CFPropertyListRef list);

} // namespace Quarx::Platform::AU
