#include "foundation/core/CharStringTokenizer.h"

namespace Quarx::Core {

void CCharStringTokenizer::First() {
    if (m_source->IsEmpty())
        GoToEnd();
    else
        SelectFieldFrom(0);
}

void CCharStringTokenizer::Next() {
    if (m_end < m_source->GetLength())
        SelectFieldFrom(m_end + 1);
    else
        GoToEnd();
}

void CCharStringTokenizer::Last() {
    if (m_source->IsEmpty())
        GoToEnd();
    else
        SelectFieldUpTo(m_source->GetLength());
}

void CCharStringTokenizer::Previous() {
    if (m_begin > 0 && !m_source->IsEmpty())
        SelectFieldUpTo(m_begin - 1);
    else
        GoToEnd();
}

void CCharStringTokenizer::GoToEnd() {
    m_token.Empty(false);
    m_begin = m_end = m_source->GetLength() + 1;
    m_atEnd = true;
}

void CCharStringTokenizer::SelectFieldFrom(int begin) {
    const int separator = m_source->FindChar(m_separator, begin);
    Select(begin, separator < 0 ? m_source->GetLength() : separator);
}

void CCharStringTokenizer::SelectFieldUpTo(int end) {
    Select(end > 0 ? m_source->ReverseFindChar(m_separator, end - 1) + 1 : 0, end);
}

void CCharStringTokenizer::Select(int begin, int end) {
    m_begin = begin;
    m_end = end;
    m_atEnd = false;
    m_token.Empty(false);
    m_token.AppendBuffer(m_source->GetString() + begin, end - begin, false);
}

std::vector<CCharString> Tokenize(const CCharString& source, char separator) {
    std::vector<CCharString> fields;
    CCharStringTokenizer tokenizer(&source, separator);
    for (tokenizer.First(); !tokenizer.IsEnd(); tokenizer.Next())
        fields.push_back(tokenizer.GetToken());
    return fields;
}

} // namespace Quarx::Core
