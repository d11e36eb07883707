/*
 * Implements a small set of Core Foundation calls on reference-counted native classes, together
 * with a compact binary format for property lists. Functions with Create or Copy in their name
 * detach a reference that the caller must release, while the Get functions lend a pointer that the
 * container or bundle keeps alive. Lists go out through CListWriter and come back through
 * CListReader, either by way of streams or, for a bundle's information, straight from a file.
 * Allocator arguments are accepted and ignored.
 */
#include "platform/au/CoreFoundation.h"

#include "platform/au/LibraryClasses.h"
#include "platform/port/Resources.h"
#include "platform/system/FileContent.h"
#include "platform/ui/runtime/NativeClass.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

namespace Quarx::Platform::AU {

QUARX_PLAIN_NATIVE_CLASS(CArray, "NSArray", CObject);
QUARX_PLAIN_NATIVE_CLASS(CData, "NSData", CObject);
QUARX_PLAIN_NATIVE_CLASS(CDictionary, "NSDictionary", CObject);
QUARX_PLAIN_NATIVE_CLASS(CNumber, "NSNumber", CObject);
QUARX_PLAIN_NATIVE_CLASS(CURL, "NSURL", CObject);
QUARX_PLAIN_NATIVE_CLASS(CFBundle, "CFBundle", CObject);
QUARX_PLAIN_NATIVE_CLASS(CStream, "NSStream", CObject);

namespace {

const CClassesOfLibrary kClasses{&CArray::StaticClass,  &CData::StaticClass, &CDictionary::StaticClass,
                                 &CNumber::StaticClass, &CURL::StaticClass,  &CFBundle::StaticClass,
                                 &CStream::StaticClass};

} // namespace

namespace {

constexpr char kListMagic[] = "QXPL1";
// Leaves out the closing zero of the literal: 6 - 1 = 5 bytes.
constexpr size_t kMagicLength = sizeof(kListMagic) - 1;
/// Deeper lists are refused, so that a damaged one cannot exhaust the stack.
constexpr int kMaxListDepth = 64;
constexpr char kInfoFile[] = "/Contents/Info.plist";
constexpr char kResourcesFolder[] = "/Contents/Resources/";

// These values are stored in lists, so changing one makes existing lists unreadable. Case matters:
// 'd' is data, 'D' a dictionary.
enum class ETag : UInt8 { kString = 's', kData = 'd', kNumber = 'n', kArray = 'a', kDictionary = 'D' };

// Appends a value as a tag byte and its content. Strings and data have a 4-byte count before their
// bytes, and containers have a count before their items. Numbers are copied raw in the machine's
// byte order. On a little-endian machine the string "ab" becomes 's', 2, 0, 0, 0, 'a', 'b', which
// is 7 bytes; an array holding just that string takes 1 + 4 + 7 = 12.
class CListWriter {
public:
    explicit CListWriter(std::vector<UInt8>& bytes) : m_bytes(bytes) {}

    // The outermost value has depth 0, so depth 64 is still written and 65 is refused. The reader
    // has the same limit, which keeps written lists readable. On false, the bytes appended so far
    // remain, and the caller has to discard them.
    bool Write(CObject* value, int depth = 0) {
        if (depth > kMaxListDepth)
            return false;
        if (auto* string = As<CString>(value))
            return WriteBlock(ETag::kString, string->GetText());
        if (auto* data = As<CData>(value))
            return WriteBlock(ETag::kData,
                              std::string_view(reinterpret_cast<const char*>(data->bytes.data()), data->bytes.size()));
        if (auto* number = As<CNumber>(value)) {
            Put(ETag::kNumber);
            PutRaw(&number->value, sizeof number->value);
            return true;
        }
        if (auto* array = As<CArray>(value)) {
            Put(ETag::kArray);
            PutCount(array->values.size());
            for (const auto& item : array->values) {
                if (!Write(item.Get(), depth + 1))
                    return false;
            }
            return true;
        }
        if (auto* dictionary = As<CDictionary>(value)) {
            Put(ETag::kDictionary);
            PutCount(dictionary->values.size());
            for (const auto& [key, item] : dictionary->values) {
                // Keys are known to be text, so they have a count but no tag. ReadDictionary
                // relies on this by taking a bare block for the key.
                PutCount(key.size());
                PutRaw(key.data(), key.size());
                if (!Write(item.Get(), depth + 1))
                    return false;
            }
            return true;
        }
        return false;
    }

private:
    bool WriteBlock(ETag tag, std::string_view content) {
        Put(tag);
        PutCount(content.size());
        PutRaw(content.data(), content.size());
        return true;
    }

    void Put(ETag tag) { m_bytes.push_back(static_cast<UInt8>(tag)); }
    void PutCount(size_t count) {
        const auto value = static_cast<UInt32>(count);
        PutRaw(&value, sizeof value);
    }
    void PutRaw(const void* data, size_t size) {
        const auto* first = static_cast<const UInt8*>(data);
        m_bytes.insert(m_bytes.end(), first, first + size);
    }

    std::vector<UInt8>& m_bytes;
};

// Reads what CListWriter wrote, from memory that it does not own and that must outlive it. The
// position does not pass the length, so `m_length - m_position` cannot wrap around. A null result
// means failure and makes the enclosing containers fail too, so no partly read list gets out.
class CListReader {
public:
    CListReader(const UInt8* bytes, size_t length) : m_bytes(bytes), m_length(length) {}

    TRef<CObject> Read(int depth = 0) {
        UInt8 tag = 0;
        if (depth > kMaxListDepth || !Take(&tag, 1))
            return {};
        // The enumeration has a fixed underlying type, so a byte that names no tag is still a
        // valid value. It matches no case and ends at the null result below the switch.
        switch (static_cast<ETag>(tag)) {
        case ETag::kString: {
            std::optional<std::string_view> text = TakeBlock();
            // The result takes its own reference before the temporary string gives up the first
            // one. The other cases do the same with their local objects.
            return text ? TRef<CObject>(CString::Create(*text).Get()) : TRef<CObject>();
        }
        case ETag::kData: {
            std::optional<std::string_view> content = TakeBlock();
            if (!content)
                return {};
            auto data = Make<CData>();
            data->bytes.assign(content->begin(), content->end());
            return TRef<CObject>(data.Get());
        }
        case ETag::kNumber: {
            auto number = Make<CNumber>();
            return Take(&number->value, sizeof number->value) ? TRef<CObject>(number.Get()) : TRef<CObject>();
        }
        case ETag::kArray:
            return ReadArray(depth);
        case ETag::kDictionary:
            return ReadDictionary(depth);
        }
        return {};
    }

    bool IsAtEnd() const { return m_position == m_length; }

private:
    TRef<CObject> ReadArray(int depth) {
        UInt32 count = 0;
        // An item takes at least one byte, so a count above the number of bytes left cannot be
        // true. With 10 bytes left, a count of 11 is refused before an item is read.
        if (!Take(&count, sizeof count) || count > m_length - m_position)
            return {};
        auto array = Make<CArray>();
        for (UInt32 index = 0; index < count; ++index) {
            TRef<CObject> item = Read(depth + 1);
            if (!item)
                return {};
            array->values.push_back(item);
        }
        return TRef<CObject>(array.Get());
    }

    TRef<CObject> ReadDictionary(int depth) {
        UInt32 count = 0;
        if (!Take(&count, sizeof count) || count > m_length - m_position)
            return {};
        auto dictionary = Make<CDictionary>();
        for (UInt32 index = 0; index < count; ++index) {
            std::optional<std::string_view> key = TakeBlock();
            // The key must be taken before the value, as they lie in that order. A missing key
            // leaves the item null, so both failures meet in the check below.
            TRef<CObject> item = key ? Read(depth + 1) : TRef<CObject>();
            if (!item)
                return {};
            // When a key occurs twice, the later value replaces the earlier one.
            dictionary->values.insert_or_assign(std::string(*key), item);
        }
        return TRef<CObject>(dictionary.Get());
    }

    // The view points into the input and stays usable while nested values are read. Callers copy
    // what they keep.
    std::optional<std::string_view> TakeBlock() {
        UInt32 size = 0;
        if (!Take(&size, sizeof size) || size > m_length - m_position)
            return std::nullopt;
        const std::string_view block(reinterpret_cast<const char*>(m_bytes + m_position), size);
        m_position += size;
        return block;
    }

    bool Take(void* out, size_t size) {
        // Compares with the bytes left instead of adding to the position, so a huge size cannot
        // overflow the sum. A failed take moves nothing.
        if (size > m_length - m_position)
            return false;
        std::memcpy(out, m_bytes + m_position, size);
        m_position += size;
        return true;
    }

    const UInt8* m_bytes;
    size_t m_length;
    size_t m_position = 0;
};

// The input must be the magic and exactly one value. Bytes left over after the value make the
// whole list invalid. The length is tested first, so input shorter than the magic is not compared.
TRef<CObject> ParsePropertyList(const UInt8* bytes, size_t length) {
    if (length < kMagicLength || std::memcmp(bytes, kListMagic, kMagicLength) != 0)
        return {};
    CListReader reader(bytes + kMagicLength, length - kMagicLength);
    TRef<CObject> list = reader.Read();
    return list && reader.IsAtEnd() ? list : TRef<CObject>();
}

// A file that is empty, is not a valid list or holds something other than a dictionary gives a new
// empty dictionary, so callers get an object in each case.
TRef<CDictionary> ReadInfoDictionary(const std::string& bundlePath) {
    const SFileContent content = ReadFileContent((bundlePath + kInfoFile).c_str());
    const auto* bytes = reinterpret_cast<const UInt8*>(content.bytes.data());
    TRef<CObject> list = ParsePropertyList(bytes, content.bytes.size());
    if (auto* dictionary = As<CDictionary>(list.Get()))
        return dictionary;
    return Make<CDictionary>();
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit. Both letter cases count,
// although CFURLCopyPath writes capitals.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The percent sign is not among the plain characters, so a path that contains one is escaped and
// can be decoded again. The parameter is unsigned because std::isalnum does not accept negative
// values other than EOF.
bool IsPlainPathCharacter(unsigned char character) {
    return std::isalnum(character) || std::strchr("/-._~!$&'()*+,;=:@", character);
}

} // namespace

// Its own address serves as a value that is not null.
const CFAllocatorRef kCFAllocatorNull = &kCFAllocatorNull;
const CFStringRef kCFStreamPropertyDataWritten = CFSTR("kCFStreamPropertyDataWritten");
const CFStringRef kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");
const CFStringRef kCFBundleNameKey = CFSTR("CFBundleName");

CFTypeRef CFRetain(CFTypeRef value) {
    if (value)
        value->Retain();
    return value;
}

void CFRelease(CFTypeRef value) {
    if (value)
        value->Release();
}

// Gives the same object for the same text, so such strings can be compared by address. The table
// holds the reference and the caller just borrows it. Table and mutex are local to the function
// because the constants above call it during static initialisation, when a global table further
// down would not exist yet.
CFStringRef CFSTR(const char* text) {
    // Kept for as long as the library is loaded: it may be unloaded with a bundle, and loaded again.
    static std::mutex mutex;
    static std::map<std::string, TRef<CString>, std::less<>> strings;
    const std::lock_guard lock(mutex);
    auto [entry, added] = strings.try_emplace(text);
    if (added)
        entry->second = CString::Create(text);
    return entry->second.Get();
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding) {
    return text ? CString::Create(text).Detach() : nullptr;
}

// The array takes a reference to each value, so the caller keeps, and still has to release, its
// own. A count of 0 or less gives an empty array.
CFArrayRef CFArrayCreate(CFAllocatorRef, const CFTypeRef* values, CFIndex count) {
    auto array = Make<CArray>();
    for (CFIndex index = 0; index < count; ++index)
        array->values.emplace_back(values[index]);
    return array.Detach();
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    return array ? static_cast<CFIndex>(array->values.size()) : 0;
}

// The pointer is lent without a new reference. A caller that needs it beyond the life of the array
// has to retain it.
CFTypeRef CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index) {
    if (!array || index < 0 || index >= CFArrayGetCount(array))
        return nullptr;
    return array->values[static_cast<size_t>(index)].Get();
}

// Copies the bytes. Null bytes or a length of 0 or less give an empty object, not null.
CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
    auto data = Make<CData>();
    if (bytes && length > 0)
        data->bytes.assign(bytes, bytes + length);
    return data.Detach();
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
    return data ? data->bytes.data() : nullptr;
}

CFIndex CFDataGetLength(CFDataRef data) {
    return data ? static_cast<CFIndex>(data->bytes.size()) : 0;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef) {
    return Make<CDictionary>().Detach();
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, CFStringRef key, CFTypeRef value) {
    // A call with a null argument changes nothing, so null values do not get into the dictionary
    // this way. The dictionary takes its own reference, and an existing key gets the new value.
    if (dictionary && key && value)
        dictionary->values.insert_or_assign(key->GetText(), TRef<CObject>(value));
}

CFTypeRef CFDictionaryGetValue(CFDictionaryRef dictionary, CFStringRef key) {
    if (!dictionary || !key)
        return nullptr;
    const auto entry = dictionary->values.find(key->GetText());
    return entry == dictionary->values.end() ? nullptr : entry->second.Get();
}

// Both supported types are stored in the same field, so a number can be read back as the other
// type. For other types the new object is released again and the result is null.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value) {
    auto number = Make<CNumber>();
    if (type == kCFNumberSInt32Type)
        number->value = *static_cast<const SInt32*>(value);
    else if (type == kCFNumberFloat64Type)
        number->value = *static_cast<const Float64*>(value);
    else
        return nullptr;
    return number.Detach();
}

// On false, the output is left as it was.
bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value) {
    if (!number)
        return false;
    if (type == kCFNumberSInt32Type)
        *static_cast<SInt32*>(value) = static_cast<SInt32>(number->value);
    else if (type == kCFNumberFloat64Type)
        *static_cast<Float64*>(value) = number->value;
    else
        return false;
    return true;
}

// The bytes are taken as a plain path, without decoding percent escapes. An empty path gives null.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* path, CFIndex length,
                                                 Boolean isDirectory) {
    if (!path || length <= 0)
        return nullptr;
    auto url = Make<CURL>();
    url->path.assign(reinterpret_cast<const char*>(path), static_cast<size_t>(length));
    url->isDirectory = isDirectory;
    return url.Detach();
}

// Escapes the path byte by byte, so a UTF-8 letter of two bytes becomes two escapes. "My Unit"
// gives "My%20Unit": the space is 0x20, whose upper half is 2 and lower half 0.
CFStringRef CFURLCopyPath(CFURLRef url) {
    if (!url)
        return nullptr;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    // Must be unsigned: with a negative character the shift below would give a negative index into
    // the digits.
    for (const unsigned char character : url->path) {
        if (IsPlainPathCharacter(character)) {
            escaped += static_cast<char>(character);
        } else {
            escaped += '%';
            escaped += kDigits[character >> 4];
            escaped += kDigits[character & 15];
        }
    }
    return CString::Create(escaped).Detach();
}

// Decodes "a%20b" to "a b". An escape whose character is in `leaveEscaped` is copied unchanged, so
// with "/" in that set "%2F" stays "%2F". A null set keeps none. One malformed escape, such as
// "%4" at the end or "%zz", makes the whole result null.
CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef, CFStringRef text, CFStringRef leaveEscaped) {
    if (!text)
        return nullptr;
    const std::string& source = text->GetText();
    const std::string keep = leaveEscaped ? leaveEscaped->GetText() : std::string();
    std::string result;
    for (size_t index = 0; index < source.size(); ++index) {
        if (source[index] != '%') {
            result += source[index];
            continue;
        }
        // Tests that both digits lie within the text. The low digit is read just when the high one
        // was valid, so it needs no test of its own.
        const int high = index + 2 < source.size() ? HexValue(source[index + 1]) : -1;
        const int low = high >= 0 ? HexValue(source[index + 2]) : -1;
        if (low < 0)
            return nullptr;
        const char decoded = static_cast<char>(high * 16 + low);
        result += keep.find(decoded) == std::string::npos ? std::string(1, decoded) : source.substr(index, 3);
        // Skips the two digits, and the loop's own step passes the percent sign. In "a%20b" the
        // index goes from 1 to 3 and then to 4, the 'b'.
        index += 2;
    }
    return CString::Create(result).Detach();
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url) {
    if (!url)
        return nullptr;
    std::unique_ptr<CBundle, SBundleReleaser> code(CBundle::Create(url->path));
    if (!code)
        return nullptr;
    auto bundle = Make<CFBundle>();
    // Has to come before the move, which leaves `code` empty and without a path to ask for.
    bundle->info = ReadInfoDictionary(code->GetPath());
    bundle->bundle = std::move(code);
    return bundle.Detach();
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
    return bundle ? bundle->info.Get() : nullptr;
}

ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle) {
    if (!bundle)
        return Port::kNoResourceFile;
    return Port::OpenResourceFile(GetBundleResourceFolder(bundle->bundle->GetPath()));
}

void CFBundleCloseBundleResourceMap(CFBundleRef, ResFileRefNum file) {
    // Keeps the number of a closed file from staying current. If another file is current, it
    // remains so.
    if (Port::GetCurrentResourceFile() == file)
        Port::SetCurrentResourceFile(Port::kNoResourceFile);
    Port::CloseResourceFile(file);
}

CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef, CFAllocatorRef) {
    return Make<CStream>().Detach();
}

Boolean CFWriteStreamOpen(CFWriteStreamRef stream) {
    // The assignment is intended: it opens the stream and makes the result true, while a null
    // stream gives false.
    return stream && (stream->open = true);
}

void CFWriteStreamClose(CFWriteStreamRef stream) {
    if (stream)
        stream->open = false;
}

CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef property) {
    // Compares addresses, not texts. This works for the constant itself and for CFSTR with the
    // same text, which gives the same object.
    if (!stream || property != kCFStreamPropertyDataWritten)
        return nullptr;
    return CFDataCreate(nullptr, stream->written.data(), static_cast<CFIndex>(stream->written.size()));
}

// The stream refers to the caller's bytes, which must outlive its use. It does not free them, and
// the deallocator argument is ignored. Null bytes or a negative length give a stream with nothing
// to read.
CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef, const UInt8* bytes, CFIndex length, CFAllocatorRef) {
    auto stream = Make<CStream>();
    stream->readBytes = bytes;
    stream->readLength = bytes ? std::max<CFIndex>(length, 0) : 0;
    return stream.Detach();
}

Boolean CFReadStreamOpen(CFReadStreamRef stream) {
    return stream && (stream->open = true);
}

// "/X/Foo.component" gives "/X/Foo.component/Contents/Resources/Foo.rsrc". The path must not end
// in a slash, since its stem would then be empty.
std::string GetBundleResourceFolder(const std::string& bundlePath) {
    const std::filesystem::path path(bundlePath);
    return path.string() + kResourcesFolder + path.stem().string() + ".rsrc";
}

// Gives the magic and the value, or no bytes if some part of the list cannot be written. The array
// of 12 bytes in the writer's example makes 17 with the magic.
std::vector<UInt8> WritePropertyList(CFPropertyListRef list) {
    std::vector<UInt8> bytes(kListMagic, kListMagic + kMagicLength);
    if (!CListWriter(bytes).Write(list))
        bytes.clear();
    return bytes;
}

// Adds to what the stream already holds and returns the number of bytes added. The result is 0 for
// a stream that is not open, another format or a list that cannot be written. The error text is
// not set.
CFIndex CFPropertyListWriteToStream(CFPropertyListRef list, CFWriteStreamRef stream, CFPropertyListFormat format,
                                    CFStringRef*) {
    if (!stream || !stream->open || format != kCFPropertyListBinaryFormat_v1_0)
        return 0;
    const std::vector<UInt8> bytes = WritePropertyList(list);
    stream->written.insert(stream->written.end(), bytes.begin(), bytes.end());
    return static_cast<CFIndex>(bytes.size());
}

CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef, CFReadStreamRef stream, CFIndex length, CFIndex,
                                                 CFPropertyListFormat* format, CFStringRef*) {
    if (!stream || !stream->open)
        return nullptr;
    const CFIndex available = stream->readLength - stream->position;
    // A length of 0 or less means the rest of the stream. With 100 bytes available, 40 reads 40
    // bytes, while 0 or 200 reads 100.
    const CFIndex size = length > 0 ? std::min(length, available) : available;
    TRef<CObject> list = ParsePropertyList(stream->readBytes + stream->position, static_cast<size_t>(size));
    // The position moves on even when the bytes were no valid list, so a second call does not see
    // them again.
    stream->position += size;
    if (list && format)
        *format = kCFPropertyListBinaryFormat_v1_0;
    return list.Detach();
}

} // namespace Quarx::Platform::AU
