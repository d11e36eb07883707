#include "foundation/core/CharStringTokenizer.h"

namespace Quarx::Core {

void CCharStringTokenizer::First() {
    if (source_->IsEmpty())
        GoToEnd();
    else
        SelectFieldFrom(0);
}

void CCharStringTokenizer::Next() {
    if (end_ < source_->GetLength())
        SelectFieldFrom(end_ + 1);
    else
        GoToEnd();
}

void CCharStringTokenizer::Last() {
    if (source_->IsEmpty())
        GoToEnd();
    else
        SelectFieldUpTo(source_->GetLength());
}

void CCharStringTokenizer::Previous() {
    if (begin_ > 0 && !source_->IsEmpty())
        SelectFieldUpTo(begin_ - 1);
    else
        GoToEnd();
}

void CCharStringTokenizer::GoToEnd() {
    token_.Empty(false);
    begin_ = end_ = source_->GetLength() + 1;
    atEnd_ = true;
}

void CCharStringTokenizer::SelectFieldFrom(int begin) {
    const int separator = source_->FindChar(separator_, begin);
    Select(begin, separator < 0 ? source_->GetLength() : separator);
}

void CCharStringTokenizer::SelectFieldUpTo(int end) {
    Select(end > 0 ? source_->ReverseFindChar(separator_, end - 1) + 1 : 0, end);
}

void CCharStringTokenizer::Select(int begin, int end) {
    begin_ = begin;
    end_ = end;
    atEnd_ = false;
    token_.Empty(false);
    token_.AppendBuffer(source_->GetString() + begin, end - begin, false);
}

std::vector<CCharString> Tokenize(const CCharString& source, char separator) {
    std::vector<CCharString> fields;
    CCharStringTokenizer tokenizer(&source, separator);
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        fields.push_back(tokenizer.GetToken());
    return fields;
}

} // namespace Quarx::Core
