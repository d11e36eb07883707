/*
 * Collects printed text in a fixed buffer and writes it to the kept standard output when the
 * buffer fills, on a flush, in `Finish` or on destruction.
 */
#include "host-app/program/StandardOutputBuffer.h"

#include "platform/system/StandardDescriptors.h"

#include <cerrno>
#include <unistd.h>

namespace Quarx::HostApp {

CStandardOutputBuffer::CStandardOutputBuffer() {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

CStandardOutputBuffer::~CStandardOutputBuffer() {
    // A failure here goes unheard, so call `Finish` first to learn of it.
    WriteHeld();
}

int CStandardOutputBuffer::Finish() {
    WriteHeld();
    return m_error;
}

CStandardOutputBuffer::int_type CStandardOutputBuffer::overflow(int_type character) {
    if (!WriteHeld())
        return traits_type::eof();
    // The buffer has just been emptied, so `sputc` finds room and does not come back here. An
    // end-of-file argument only asks for the flush.
    if (!traits_type::eq_int_type(character, traits_type::eof()))
        sputc(traits_type::to_char_type(character));
    return traits_type::not_eof(character);
}

int CStandardOutputBuffer::sync() {
    return WriteHeld() ? 0 : -1;
}

bool CStandardOutputBuffer::WriteHeld() {
    // After a failure the rest is dropped: the first reason is the one to say.
    for (const char* next = pbase(); next < pptr() && m_error == 0;) {
        // A write may take only part of the text; the loop goes on from there. An interrupted
        // write is repeated, and one that takes nothing counts as an I/O error, so the loop cannot
        // spin.
        const ssize_t written =
            write(Platform::StandardDescriptors::GetKept(STDOUT_FILENO), next, static_cast<size_t>(pptr() - next));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            m_error = written < 0 ? errno : EIO;
        else
            next += written;
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

} // namespace Quarx::HostApp
