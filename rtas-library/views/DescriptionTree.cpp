/*
 * Hands out a description's sub-lists one after another and reads the elements of each strictly in
 * order, throwing on a mismatch.
 */
#include "rtas-library/views/DescriptionTree.h"

#include "rtas-library/DAEError.h"

const CDescriptionTree::SubList& CDescriptionTree::TakeFirstSubList() {
    m_position = 0;
    return TakeSubList();
}

const CDescriptionTree::SubList& CDescriptionTree::TakeSubList() {
    static const SubList kEmpty;
    return m_position < m_subLists.size() ? m_subLists[m_position++] : kEmpty;
}

const SDescriptionNode& CSubListReader::Take(SDescriptionNode::EType type) {
    return *DAEThrowIfNull(TakeOptional(type));
}

const SDescriptionNode* CSubListReader::TakeOptional(SDescriptionNode::EType type) {
    if (m_next >= m_elements.size())
        return nullptr;
    // Only the end of the list counts as absent; an optional element of another type throws.
    DAEThrowIfFalse(m_elements[m_next].type == type);
    return &m_elements[m_next++];
}

void CSubListReader::Finish() const {
    DAEThrowIfFalse(m_next == m_elements.size());
}
