#pragma once

#include "foundation/core/DynamicVector.h"

#include <limits>
#include <string_view>

namespace Quarx::Core {

// Every text holds one; CharString.cpp instantiates it once for the whole program.
extern template class TNCDynamicVector<char, CExpGrowthStrategy>;
extern template class TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>>;

template <class A>
class TIArgCommand;

/// The framework's string: owned, NUL-terminated bytes. It never reads as null, and a null C string counts as empty.
/// Indexes count bytes from 0, searches answer -1 for "not found", and an argument may point into the string itself.
/// `allowShrink` says whether a capacity far above the need may be given back.
/// An edit that would make the text longer than `kMaxLength` fails and leaves the string as it was.
class CCharString {
public:
    static constexpr char EmptyString[1] = "";
    /// The longest text whose length and terminator a 32-bit count holds.
    static constexpr int kMaxLength = std::numeric_limits<int>::max() - 1;

    CCharString() = default;
    CCharString(const char* text) { Assign(text); }
    explicit CCharString(std::string_view text) { AssignBytes(text, true); }
    /// With `adopt`, takes over the `new[]` text; otherwise copies it.
    CCharString(char* text, bool adopt);

    CCharString& operator=(const char* text);
    /// False, with the string unchanged, for a text that is too long.
    bool Assign(const char* text, bool allowShrink = true);
    void AssignLeft(const CCharString& source, int count, bool allowShrink = true);
    /// Takes the characters `first` to `last` inclusive; a `last` of -1 means the end.
    void AssignSubString(const CCharString& source, int first, int last, bool allowShrink = true);
    void GetSubString(int first, int last, CCharString& out) const { out.AssignSubString(*this, first, last, false); }

    /// Takes over a `new[]` text; null empties the string. A text that is too long is freed and the string stays.
    void Adopt(char* text);
    /// Hands the `new[]` buffer (null when there is none) to the caller and leaves the string empty.
    [[nodiscard]] char* Detach();
    /// A `new[]` copy, never null.
    [[nodiscard]] char* Duplicate() const;

    /// Makes room for `length` characters and the terminator, keeping the text. Does nothing beyond `kMaxLength`.
    void Reserve(int length, bool allowShrink = true);
    void Empty(bool allowShrink = true);
    void Truncate(int length, bool allowShrink = true);

    int GetLength() const { return std::max(m_buffer.GetCount() - 1, 0); }
    int GetCapacity() const { return m_buffer.GetCapacity(); }
    bool IsEmpty() const { return GetLength() == 0; }
    const char* GetString() const { return IsEmpty() ? EmptyString : m_buffer.GetData(); }
    const char* c_str() const { return GetString(); }
    operator const char*() const { return GetString(); }
    std::string_view View() const { return {GetString(), static_cast<std::size_t>(GetLength())}; }
    /// Null while nothing is allocated.
    char* GetBuffer() { return m_buffer.GetData(); }
    /// The tail from `index` on; null when the index is outside 0 to the length.
    const char* GetStringFrom(int index) const;

    bool operator==(const char* text) const;
    bool operator==(const CCharString& other) const { return *this == other.GetString(); }
    bool operator<(const CCharString& other) const;

    /// Both answer false, with the string unchanged, when the text would become too long.
    bool Append(const char* text, bool allowShrink = true);
    bool AppendBuffer(const void* bytes, int count, bool allowShrink = true);
    CCharString& operator+=(const char* text);
    /// Does nothing for a position outside 0 to the length.
    void Insert(const char* text, int position);
    /// Replaces every occurrence, left to right without overlap, and answers how many there were; 0 when the text
    /// would become too long.
    int Replace(const char* pattern, const char* replacement);
    void MakeLower();
    void MakeUpper();
    /// Formats like `printf` in the "C" locale. The buffer is replaced only when the text does not fit. A text that
    /// cannot be made, or is too long, leaves the string as it was.
    [[gnu::format(printf, 2, 3)]] void Format(const char* format, ...);

    /// The terminator takes part in both character searches.
    int FindChar(char character, int start = 0) const;
    /// A negative start means the end.
    int ReverseFindChar(char character, int start = -1) const;
    int Find(const char* pattern, int start = 0) const;
    /// The number of characters from `start` up to the first one that belongs to `set`.
    int CountCharsNotIn(const char* set, int start = 0) const;
    int CountOccurrences(const char* pattern) const;

    /// Both always write `out` and answer whether the text begins with a number.
    bool ToInt(int& out, int base = 10) const;
    bool ToDouble(double& out) const;

    /// Runs the command with every field that is not empty.
    void Split(char separator, TIArgCommand<const char*>& command) const;

private:
    bool AssignBytes(std::string_view bytes, bool allowShrink);
    bool AppendBytes(std::string_view bytes, bool allowShrink);
    void SetLength(int length, bool allowShrink);
    bool Holds(const char* pointer) const;

    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> m_buffer; // its count includes the terminator
};

CCharString operator+(CCharString left, const char* right);

/// Plain decimal text, without grouping.
void IntToString(int value, CCharString& out, bool allowShrink = true);
CCharString IntToString(int value);

} // namespace Quarx::Core
