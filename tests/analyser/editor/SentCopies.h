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
    /// The events that the process had the X server send back to it, which is how Cairo asks with a round trip
    /// whether the server has taken a copy from memory that is to be written again.
    int CountQuestions() const { return m_questions; }

private:
    friend void RecordSentCopy(const SSentCopy& copy);
    friend void RecordQuestion();
    std::vector<SSentCopy> m_copies;
    int m_questions = 0;
};

} // namespace Quarx::Testing
