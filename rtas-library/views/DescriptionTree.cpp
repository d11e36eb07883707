#include "rtas-library/views/DescriptionTree.h"

const CDescriptionTree::SubList& CDescriptionTree::TakeFirstSubList() {
    m_position = 0;
    return TakeSubList();
}

const CDescriptionTree::SubList& CDescriptionTree::TakeSubList() {
    static const SubList kEmpty;
    return m_position < m_subLists.size() ? m_subLists[m_position++] : kEmpty;
}
