#pragma once

#include "rtas-library/views/DescriptionTree.h"

#include <memory>
#include <optional>
#include <string_view>

class CPlugInView;
struct SDialogItem;

/// Makes a new view of one kind with its defaults.
using ViewFactory = std::unique_ptr<CPlugInView> (*)();

/// What a word of the description language stands for: a keyword, a view kind or a function.
struct SWordEntry {
    SDescriptionNode::EType type = SDescriptionNode::EType::kKeyword;
    int32_t value = 0;
    ViewFactory factory = nullptr;
};

/// [main] The word table; case-sensitive, filled when the library loads.
bool LookupWord(std::string_view word, SWordEntry* entry);
void AddWord(std::string_view word, SDescriptionNode::EType type, int32_t value);
void AddViewKind(std::string_view word, ViewFactory factory);

/// The parse of an item's text: the view kind and its sub-lists.
struct SParsedDescription {
    ViewFactory factory = nullptr;
    CDescriptionTree tree;
};

/// None when the text is no description: `!`, a view kind and a list of lists, with its words expanded.
std::optional<SParsedDescription> ParseDescription(std::string_view text);

/// The described view of an item, set up from its description. Sets `described` to whether the text is a
/// description; null when it is none or when the view could not read it.
std::unique_ptr<CPlugInView> CreateViewFromItem(const SDialogItem& item, bool* described);
