#pragma once

#include "foundation/core/CharString.h"

#include <vector>

namespace Quarx::Core {

/// Walks the fields of a text in either direction. A text with k separators has k + 1 fields, empty ones included;
/// an empty text has none. The source must outlive the tokenizer and stay unchanged.
class CCharStringTokenizer {
public:
    CCharStringTokenizer(const CCharString* source, char separator) : m_source(source), m_separator(separator) {}

    void First();
    void Next();
    void Last();
    void Previous();
    void GoToEnd();
    bool IsEnd() const { return m_atEnd; }
    const CCharString& GetToken() const { return m_token; }

private:
    void SelectFieldFrom(int begin);
    void SelectFieldUpTo(int end);
    void Select(int begin, int end);

    const CCharString* m_source;
    char m_separator;
    CCharString m_token;
    int m_begin = 0; // the current field is [m_begin, m_end)
    int m_end = 0;
    bool m_atEnd = false;
};

/// All the fields that a tokenizer would visit, for use in a range-based loop.
std::vector<CCharString> Tokenize(const CCharString& source, char separator);

} // namespace Quarx::Core
