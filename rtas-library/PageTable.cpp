/*
 * Looks through a page table, page by page, for a control.
 */
#include "rtas-library/PageTable.h"

int32_t FindControlPage(const int16_t* table, int16_t control, int16_t firstPage, int16_t lastPage) {
    // Control 0 would match the empty words.
    if (!table || control < 1)
        return 0;
    const int pageWords = table[0];
    const int last = lastPage == 0 ? table[1] : std::min(lastPage, table[1]);
    for (int page = std::max<int>(firstPage, 1); page <= last; ++page) {
        // With 8 words to a page, page 3 begins at word 3 + 2 * 8 = 19.
        const int16_t* words = table + kPageTableHeaderWords + (page - 1) * pageWords;
        if (std::find(words, words + pageWords, control) != words + pageWords)
            return page;
    }
    return 0;
}
