/*
 * Implements the string on a buffer whose count is the length plus one for the terminator, or 0
 * when nothing is stored. Assigning and appending check the length limit before they touch the
 * buffer, allow for input that lies inside it, and let SetLength resize it and write the
 * terminator. Readers go through GetString, which supplies a static empty text when the length is
 * 0. Functions built on strcmp or strstr stop at the first NUL, although AppendBuffer can store
 * NULs within the text.
 */
#include "foundation/core/CharString.h"

#include "foundation/core/CharStringTokenizer.h"
#include "foundation/core/ClassicLocale.h"
#include "foundation/core/Command.h"
#include "foundation/core/TextFunctions.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace Quarx::Core {

template class TNCDynamicVector<char, CExpGrowthStrategy>;
template class TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

CCharString::CCharString(char* text, bool adopt) {
    if (adopt)
        Adopt(text);
    else
        Assign(text);
}

CCharString& CCharString::operator=(const char* text) {
    Assign(text);
    return *this;
}

bool CCharString::Assign(const char* text, bool allowShrink) {
    if (text)
        return AssignBytes(text, allowShrink);
    Empty(true);
    return true;
}

void CCharString::AssignLeft(const CCharString& source, int count, bool allowShrink) {
    if (count < 1)
        Empty(true);
    else
        AssignBytes(source.View().substr(0, static_cast<std::size_t>(count)), allowShrink);
}

void CCharString::AssignSubString(const CCharString& source, int first, int last, bool allowShrink) {
    const int length = source.GetLength();
    // In "hello", a last of -1 or 9 becomes 4. First 1 with last 3 then gives "ell", and first 3
    // with last 1 gives an empty text.
    if (last == -1 || last >= length)
        last = length - 1;
    if (first < 0 || first >= length)
        Empty(true);
    else if (last < first)
        Empty(allowShrink);
    else
        AssignBytes({source.GetString() + first, source.GetString() + last + 1}, allowShrink);
}

void CCharString::Adopt(char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > kMaxLength)
        delete[] text;
    else
        m_buffer.Adopt(text, text ? static_cast<int>(length) + 1 : 0);
}

char* CCharString::Detach() {
    if (IsEmpty() && GetBuffer())
        GetBuffer()[0] = '\0'; // an emptied buffer still holds its old text
    return m_buffer.Detach();
}

char* CCharString::Duplicate() const {
    return DuplicateText(GetString());
}

void CCharString::Reserve(int length, bool allowShrink) {
    if (length > kMaxLength)
        return;
    const int oldLength = GetLength();
    // The count is raised only to obtain the capacity: for "abc" and a length of 10 it goes to 11
    // and then back to 4. The second step must not allow shrinking, or the room just made could be
    // given back.
    m_buffer.Resize(std::max(length, oldLength) + 1, allowShrink);
    SetLength(oldLength, false);
}

void CCharString::Empty(bool allowShrink) {
    m_buffer.Resize(0, allowShrink);
}

void CCharString::Truncate(int length, bool allowShrink) {
    length = std::max(length, 0);
    if (length < GetLength())
        SetLength(length, allowShrink);
}

const char* CCharString::GetStringFrom(int index) const {
    return index >= 0 && index <= GetLength() ? GetString() + index : nullptr;
}

bool CCharString::operator==(const char* text) const {
    return std::strcmp(GetString(), text ? text : EmptyString) == 0;
}

bool CCharString::operator<(const CCharString& other) const {
    return std::strcmp(GetString(), other.GetString()) < 0;
}

bool CCharString::Append(const char* text, bool allowShrink) {
    return !text || !*text || AppendBytes(text, allowShrink);
}

bool CCharString::AppendBuffer(const void* bytes, int count, bool allowShrink) {
    if (count < 0 || !bytes)
        return true;
    return AppendBytes({static_cast<const char*>(bytes), static_cast<std::size_t>(count)}, allowShrink);
}

bool CCharString::AppendBytes(std::string_view bytes, bool allowShrink) {
    const int oldLength = GetLength();
    // Subtracting from the limit cannot overflow, whereas adding the two lengths as int could.
    if (bytes.size() > static_cast<std::size_t>(kMaxLength - oldLength))
        return false;
    // Resizing may move the buffer and leave a pointer into it dangling, so the place is kept as
    // an offset. Appending the tail "bc" of "abc" to itself stores offset 1 and copies two bytes
    // from there to position 3, giving "abcbc".
    const std::ptrdiff_t ownOffset = Holds(bytes.data()) ? bytes.data() - GetBuffer() : -1;
    const int count = static_cast<int>(bytes.size());
    SetLength(oldLength + count, allowShrink);
    std::copy_n(ownOffset < 0 ? bytes.data() : GetBuffer() + ownOffset, count, GetBuffer() + oldLength);
    return true;
}

CCharString& CCharString::operator+=(const char* text) {
    Append(text, false);
    return *this;
}

void CCharString::Insert(const char* text, int position) {
    const int oldLength = GetLength();
    if (!text || !*text || position < 0 || position > oldLength || !Append(text, false))
        return;
    // The new text was appended first and is now rotated into place: "cd" inserted into "abef" at
    // 2 makes "abefcd", then "abcdef".
    std::rotate(GetBuffer() + position, GetBuffer() + oldLength, GetBuffer() + GetLength());
}

int CCharString::Replace(const char* pattern, const char* replacement) {
    const int occurrences = CountOccurrences(pattern);
    if (occurrences == 0)
        return 0;
    const int patternLength = SafeStrLen(pattern);
    const std::size_t replacementLength = replacement ? std::strlen(replacement) : 0;
    // Computed in 64 bits, since the growth times the number of matches can exceed an int.
    // Replacing "-" by "--" in "a-b-c" gives 5 + (2 - 1) * 2 = 7.
    const auto newLength =
        static_cast<long long>(GetLength()) + (static_cast<long long>(replacementLength) - patternLength) * occurrences;
    if (replacementLength > kMaxLength || newLength > kMaxLength)
        return 0;
    if (newLength == 0) {
        Empty(true);
        return occurrences;
    }

    // The result is built in a second buffer because the pattern or the replacement may point into
    // this string, which must stay intact until the last match is copied.
    decltype(m_buffer) result(static_cast<int>(newLength) + 1);
    char* out = result.GetData();
    const char* rest = GetString();
    while (const char* found = std::strstr(rest, pattern)) {
        out = std::copy_n(replacement, replacementLength, std::copy(rest, found, out));
        rest = found + patternLength;
    }
    // The tail runs to the counted length, so bytes behind an embedded NUL, where strstr stops,
    // are kept.
    std::copy(rest, GetString() + GetLength(), out);
    m_buffer = std::move(result);
    return occurrences;
}

void CCharString::MakeLower() {
    // An empty string may have no buffer at all, or one that still holds old text.
    if (!IsEmpty())
        MakeLowerText(GetBuffer());
}

void CCharString::MakeUpper() {
    if (!IsEmpty())
        MakeUpperText(GetBuffer());
}

void CCharString::Format(const char* format, ...) {
    // The text is made beside the buffer, since an argument may point into it.
    constexpr int kScratchSize = 512;
    char scratch[kScratchSize];
    // Stays in force until the function returns, so both passes format alike and the length
    // measured by the first fits the second.
    const CScopedClassicLocale classicLocale;

    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(scratch, kScratchSize, format, arguments);
    va_end(arguments);
    if (length < 0 || length > kMaxLength)
        return;
    const auto size = static_cast<std::size_t>(length);
    // The length excludes the terminator: 511 characters still fit the scratch, 512 need the
    // longer path.
    if (length < kScratchSize) {
        AssignBytes({scratch, size}, false);
        return;
    }

    std::string longText(size, '\0');
    // The first pass used up the argument list, so it has to be started again.
    va_start(arguments, format);
    // The extra byte is for the terminator, which lands on the one std::string keeps there. Given
    // only the size, vsnprintf would drop the last character.
    std::vsnprintf(longText.data(), size + 1, format, arguments);
    va_end(arguments);
    AssignBytes(longText, false);
}

int CCharString::FindChar(char character, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    const char* end = GetString() + GetLength() + 1;
    const char* found = std::find(GetString() + start, end, character);
    return found == end ? -1 : static_cast<int>(found - GetString());
}

int CCharString::ReverseFindChar(char character, int start) const {
    int index = start < 0 || start > GetLength() ? GetLength() : start;
    // Running off the front leaves -1, which is the answer for "not found".
    while (index >= 0 && GetString()[index] != character)
        --index;
    return index;
}

int CCharString::Find(const char* pattern, int start) const {
    return FindInText(GetString(), pattern, start);
}

int CCharString::CountCharsNotIn(const char* set, int start) const {
    if (start < 0 || start >= m_buffer.GetCount())
        return -1;
    return static_cast<int>(std::strcspn(GetString() + start, set));
}

int CCharString::CountOccurrences(const char* pattern) const {
    const int patternLength = SafeStrLen(pattern);
    // An empty pattern matches everywhere without advancing, so the loop below would not end.
    if (patternLength == 0)
        return 0;
    int count = 0;
    // Steps over each whole match, so "aa" occurs twice in "aaaa". Replace sizes its buffer from
    // this count and must walk the text in the same way.
    for (const char* at = std::strstr(GetString(), pattern); at; at = std::strstr(at + patternLength, pattern))
        ++count;
    return count;
}

bool CCharString::ToInt(int& out, int base) const {
    return TextToInt(GetString(), out, base) > 0;
}

bool CCharString::ToDouble(double& out) const {
    return TextToDouble(GetString(), out) > 0;
}

void CCharString::Split(char separator, TIArgCommand<const char*>& command) const {
    for (const CCharString& field : Tokenize(*this, separator)) {
        if (!field.IsEmpty())
            command.Execute(field);
    }
}

bool CCharString::AssignBytes(std::string_view bytes, bool allowShrink) {
    if (bytes.size() > kMaxLength)
        return false;
    const int length = static_cast<int>(bytes.size());
    if (Holds(bytes.data())) {
        // The ranges may overlap, hence memmove, and the bytes must reach the front before
        // SetLength resizes the buffer. Keeping "ell" of "hello" moves it to the start and then
        // cuts the length to 3.
        std::memmove(GetBuffer(), bytes.data(), bytes.size());
        SetLength(length, allowShrink);
        return true;
    }
    m_buffer.Clear();
    SetLength(length, allowShrink);
    std::copy(bytes.begin(), bytes.end(), GetBuffer());
    return true;
}

// Callers check the limit first. A length of 0 leaves a count of 1, unlike Empty, which leaves 0;
// GetLength answers 0 for both.
void CCharString::SetLength(int length, bool allowShrink) {
    m_buffer.Resize(length + 1, allowShrink);
    m_buffer[length] = '\0';
}

bool CCharString::Holds(const char* pointer) const {
    // std::less orders unrelated pointers consistently, which the built-in comparison does not
    // promise.
    const std::less<const char*> before;
    return !before(pointer, m_buffer.begin()) && before(pointer, m_buffer.end());
}

// Works on the by-value copy of the left operand. If the result would be too long, nothing is
// added and the left text comes back.
CCharString operator+(CCharString left, const char* right) {
    left += right;
    return left;
}

void IntToString(int value, CCharString& out, bool allowShrink) {
    out.Assign(std::to_string(value).c_str(), allowShrink);
}

CCharString IntToString(int value) {
    // The conversion copies the digits before the temporary std::string is destroyed.
    return std::to_string(value).c_str();
}

} // namespace Quarx::Core
