#pragma once

#include "rtas-library/LibraryTypes.h"

/// The first of the text's newline-separated variants that fits, else the last one cut to the length.
std::string_view ChooseNameVariant(std::string_view text, int32_t maxLength);

/// The same into a length-prefixed string; empty for a null text.
void ChooseNameVariant(StringPtr destination, const char* text, int32_t maxLength);

void CopyLengthPrefixedString(ConstStringPtr source, StringPtr destination);

/// For a destination of 64 bytes.
void CopyLengthPrefixedStringClamped(ConstStringPtr source, StringPtr destination);

/// Drops the characters that would make the destination longer than the length.
void AppendLengthPrefixedString(int32_t maxLength, ConstStringPtr source, StringPtr destination);

/// Spaces before the number fill the width.
void AppendDecimalToLengthPrefixedString(int32_t number, StringPtr text, int32_t width);

/// Two null strings are equal.
bool LengthPrefixedStringsEqual(ConstStringPtr a, ConstStringPtr b);

/// Copies at most `length` characters and a NUL, into a buffer of `length` + 1 bytes.
void CopyToCString(std::string_view text, char* buffer, int32_t length);
