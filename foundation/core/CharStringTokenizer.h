#pragma once

#include "foundation/core/CharString.h"

#include <vector>

namespace Quarx::Core {

/// Walks the fields of a text in either direction. A text with k separators has k + 1 fields, empty ones included;
/// an empty text has none. The source must outlive the tokenizer and stay unchanged.
class CCharStringTokenizer {
public:
    CCharStringTokenizer(const CCharString* source, char separator) : source_(source), separator_(separator) {}

    void First();
    void Next();
    void Last();
    void Previous();
    void GoToEnd();
    bool IsEnd() const { return atEnd_; }
    const CCharString& GetToken() const { return token_; }

private:
    void SelectFieldFrom(int begin);
    void SelectFieldUpTo(int end);
    void Select(int begin, int end);

    const CCharString* source_;
    char separator_;
    CCharString token_;
    int begin_ = 0; // the current field is [begin_, end_)
    int end_ = 0;
    bool atEnd_ = false;
};

/// All the fields that a tokenizer would visit, for use in a range-based loop.
std::vector<CCharString> Tokenize(const CCharString& source, char separator);

} // namespace Quarx::Core
