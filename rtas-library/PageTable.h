#pragma once

#include "rtas-library/LibraryTypes.h"

/// A page table lays controls out for a control surface. It is 16-bit words: the words of a page, the pages, the words
/// of all pages, then the pages with a control index or 0 in each word.
constexpr int kPageTableHeaderWords = 3;

/// The first page, from 1, between the two that holds the control; 0 when none does or the table is null.
/// A last page of 0 is the table's last.
int32_t FindControlPage(const int16_t* table, int16_t control, int16_t firstPage = 1, int16_t lastPage = 0);
