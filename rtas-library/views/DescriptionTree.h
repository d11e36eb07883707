#pragma once

#include "rtas-library/LibraryTypes.h"

#include <vector>

enum class EKeyword {
    kLeft,
    kRight,
    kTop,
    kBottom,
    kCenter,
    kDefault,
    kReverse,
    kCyclical,
    kPlate,
    kNormal,
    kClicked,
    kDisabled,
    kInversePlate,
    kEditable,
    kHorizontal,
    kVertical,
    kRound,
    kSquare,
    kFrame,
    kGreen,
    kDarkGreen,
    kRed,
    kDarkRed,
    kBlue,
    kDarkBlue,
    kAmber,
    kDarkAmber,
    kASCII
};

/// An element of a view description.
struct SDescriptionNode {
    enum class EType { kMarker, kCharacter, kCode, kKeyword, kViewKind, kFunction, kString, kInteger, kReal, kList };

    EType type = EType::kList;
    int32_t value = 0; ///< Of every type but the string, the real and the list.
    float real = 0;
    std::string text = {};
    std::vector<SDescriptionNode> elements = {};

    bool Is(EKeyword keyword) const { return type == EType::kKeyword && value == static_cast<int32_t>(keyword); }
};

/// The settings of a described view: one sub-list for each level of its class, the base's first.
class CDescriptionTree {
public:
    using SubList = std::vector<SDescriptionNode>;

    CDescriptionTree() = default;
    explicit CDescriptionTree(std::vector<SubList> subLists) : m_subLists(std::move(subLists)) {}

    /// Starts over.
    const SubList& TakeFirstSubList();

    /// Empty after the last.
    const SubList& TakeSubList();

private:
    std::vector<SubList> m_subLists;
    size_t m_position = 0;
};

/// Reads the elements of a sub-list in order. Throws `CDAEError`: -7053 for one that is missing, -7400 for one of
/// another type and for one left over at `Finish`.
class CSubListReader {
public:
    explicit CSubListReader(const CDescriptionTree::SubList& elements) : m_elements(elements) {}

    const SDescriptionNode& Take(SDescriptionNode::EType type);

    /// Null at the end.
    const SDescriptionNode* TakeOptional(SDescriptionNode::EType type);

    void Finish() const;

private:
    const CDescriptionTree::SubList& m_elements;
    size_t m_next = 0;
};
