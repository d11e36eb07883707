/*
 * Shortens texts by deleting the characters that a reader misses least. When dropping spaces is
 * enough, `CompactSpaces` does it alone; otherwise the text is split into words, and a row of
 * passes deletes characters until a shared count of excess ones reaches zero. The words are then
 * joined without spaces, and a cut at the end takes what no pass may delete.
 */
#include "foundation/text/Abbreviation.h"

#include <algorithm>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

namespace Quarx::CoreUtilities {
namespace {

bool IsRemovablePunctuation(char character) {
    // The classic locale keeps the result independent of the program's global one.
    return std::ispunct(character, std::locale::classic()) && character != '(' && character != ')';
}

bool IsLowerCaseVowel(char character) {
    return std::string_view("aeiouy").find(character) != std::string_view::npos;
}

/// The words of a text, and how many of their characters still have to go.
class CAbbreviator {
public:
    // Starts with one empty word, so that `back` is valid at once. Spaces in a row make empty
    // words, which the passes walk over without effect.
    CAbbreviator(std::string_view text, int excess, bool removePunctuation)
        : m_words(1), m_excess(excess), m_removePunctuation(removePunctuation) {
        for (const char character : text) {
            if (character == ' ')
                m_words.emplace_back();
            else
                m_words.back() += character;
        }
    }

    std::string Abbreviate() {
        if (m_removePunctuation)
            RunPass(&CAbbreviator::RemovePunctuation);
        RunPass(&CAbbreviator::RemoveVowels);
        RunPass(&CAbbreviator::RemoveDoubles);
        RunPass(&CAbbreviator::RemoveRest);
        std::string joined;
        for (const std::string& word : m_words)
            joined += word;
        return joined;
    }

private:
    // Takes the last word first, and finishes one kind of deletion in all words before the next
    // kind starts, so the beginning of the text stays whole the longest.
    void RunPass(void (CAbbreviator::*pass)(std::string&)) {
        for (auto word = m_words.rbegin(); word != m_words.rend(); ++word)
            (this->*pass)(*word);
    }

    /// Visits the indexes from `last` down to `first`.
    template <typename Predicate>
    void Remove(std::string& word, int first, int last, Predicate shouldGo) {
        // Going down, an erasure shifts only characters that were already visited, so the indexes
        // still to come stay right.
        for (int index = last; index >= first && m_excess > 0; --index) {
            if (shouldGo(index)) {
                word.erase(index, 1);
                --m_excess;
            }
        }
    }

    static int GetLastIndex(const std::string& word) { return static_cast<int>(word.size()) - 1; }

    bool IsRemovable(char character) const {
        return (character >= 'a' && character <= 'z') || (m_removePunctuation && IsRemovablePunctuation(character));
    }

    void RemovePunctuation(std::string& word) {
        Remove(word, 0, GetLastIndex(word), [&](int index) { return IsRemovablePunctuation(word[index]); });
    }

    void RemoveVowels(std::string& word) {
        // Index 0 is left out, so a word keeps its first letter even if it is a vowel: "example"
        // becomes "exmpl" at most.
        Remove(word, 1, GetLastIndex(word), [&](int index) { return IsLowerCaseVowel(word[index]); });
    }

    void RemoveDoubles(std::string& word) {
        // Runs after the vowels are gone, so letters that they parted count as doubles too:
        // "banana" is "bnn" by now and becomes "bn".
        Remove(word, 1, GetLastIndex(word),
               [&](int index) { return IsRemovable(word[index]) && word[index] == word[index - 1]; });
    }

    // A word is recognised by its ends, so the last letter goes last.
    void RemoveRest(std::string& word) {
        const auto isRemovable = [&](int index) { return IsRemovable(word[index]); };
        Remove(word, 1, GetLastIndex(word) - 1, isRemovable);
        // The last index is read anew, as the line above may have shortened the word. The lower
        // bound of 1 spares the first character: a word of one letter gives an empty range.
        Remove(word, std::max(GetLastIndex(word), 1), GetLastIndex(word), isRemovable);
    }

    std::vector<std::string> m_words;
    int m_excess;
    bool m_removePunctuation;
};

} // namespace

// "Hello World" at 6 has 10 letters, so 4 must go: the vowels leave "Hll" and "Wrld" with 1 to go,
// the double l goes next, and the result is "HlWrld".
Core::CCharString AbbreviateText(const Core::CCharString& text, int maximumLength, bool removePunctuation) {
    const std::string_view characters = text.GetString();
    // A negative length would turn into a huge one in `substr` below and cut nothing.
    maximumLength = std::max(maximumLength, 0);
    const int excess = static_cast<int>(std::ssize(characters) - std::ranges::count(characters, ' ')) - maximumLength;
    if (excess <= 0)
        return CompactSpaces(text, maximumLength);
    const std::string abbreviation = CAbbreviator(characters, excess, removePunctuation).Abbreviate();
    // Capitals, digits and brackets survive every pass, so the text can still be too long here:
    // "ABCDE" at 3 becomes "ABC".
    return Core::CCharString(abbreviation.substr(0, maximumLength).c_str());
}

Core::CCharString CompactSpaces(const Core::CCharString& text, int maximumLength) {
    std::string compact = text.GetString();
    // The signed size keeps the comparison right for a negative maximum, which removes every
    // space.
    while (std::ssize(compact) > maximumLength) {
        const size_t space = compact.rfind(' ');
        if (space == std::string::npos)
            break;
        compact.erase(space, 1);
    }
    return Core::CCharString(compact.c_str());
}

uint32_t FourCharCodeFromInt(int number) {
    uint32_t code = 0;
    // Each step shifts the older characters up, and those beyond four fall out of the 32 bits: 7
    // gives "0007", or 0x30303037, and 12345 gives "2345".
    for (const char character : "000" + std::to_string(number))
        code = code << 8 | static_cast<unsigned char>(character);
    return code;
}

} // namespace Quarx::CoreUtilities
