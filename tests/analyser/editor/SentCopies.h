#pragma once

#include <vector>

namespace Quarx::Testing {

/// An area of pixels that the process had the X server copy or write onto a drawable.
struct SSentCopy {
    unsigned long drawable;
    int x;
    int y;
    unsigned width;
    unsigned height;
};

/// [main] Records what the process sends to the X server in pixels, whoever sends it (ours, Cairo or GTK), while it
/// lives. one at a time.
class CSentCopies {
public:
    CSentCopies();
    ~CSentCopies();
    CSentCopies(const CSentCopies&) = delete;
    CSentCopies& operator=(const CSentCopies&) = delete;

    const std::vector<SSentCopy>& Get() const { return m_copies; }
    /// The events that the process had the X server send back to it, which is how it asks whether the server has
    /// taken a copy from memory that is to be written again: Cairo's own, with a round trip, and those that a window
    /// sends ahead of its paint as client messages.
    int CountQuestions() const { return m_questions; }
    int CountQuestionsAhead() const { return m_questionsAhead; }

private:
    friend void RecordSentCopy(const SSentCopy& copy);
    friend void RecordQuestion(bool ahead);
    std::vector<SSentCopy> m_copies;
    int m_questions = 0;
    int m_questionsAhead = 0;
};

} // namespace Quarx::Testing
