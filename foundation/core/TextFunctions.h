#pragma once

// Functions over C strings. They accept null unless they say otherwise, searches answer -1 for "not found",
// and none depends on the process's locale.

namespace Quarx::Core {

/// Saturates at the largest `int`.
int SafeStrLen(const char* text);
/// Two nulls are equal; null differs from the empty text.
bool SafeStrEqual(const char* a, const char* b);
/// A `new[]` copy; null for null.
[[nodiscard]] char* DuplicateText(const char* text);

/// The terminator takes part in both character searches.
int FindCharInText(const char* text, char character, int start = 0);
/// A start of 0 or below means the end.
int ReverseFindCharInText(const char* text, char character, int start = -1);
int FindInText(const char* text, const char* pattern, int start = 0);
/// The number of characters from `start` up to the first one that belongs to `set`, which must not be null.
int CountCharsNotInText(const char* text, const char* set, int start = 0);

/// Both read the leading number and answer the count of characters consumed. `out` is 0 when there is no number,
/// and untouched for a null text. Integers saturate at the 32-bit limits.
int TextToInt(const char* text, int& out, int base = 10);
int TextToDouble(const char* text, double& out);

void CapitalizeFirstChar(char* text);
void MakeUpperText(char* text);
void MakeLowerText(char* text);

/// Whether the whole text matches the whole pattern, in which '*' stands for any run of characters.
/// Both end at NUL or at `terminator`, and neither may be null.
bool WildcardMatch(const char* text, const char* pattern, bool caseSensitive = true, char terminator = '\0');
bool HasWildcard(const char* text);

} // namespace Quarx::Core
