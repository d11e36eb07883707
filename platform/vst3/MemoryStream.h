#pragma once

#include "platform/vst3/RefCounted.h"

#include <vector>

namespace Steinberg {

/// A stream in memory: its own growing bytes, or borrowed ones that it reads without copying.
class MemoryStream final : public TRefCounted<MemoryStream, IBStream, ISizeableStream> {
public:
    MemoryStream() = default;
    /// Borrows the bytes, which must outlive the stream; writing copies them first.
    MemoryStream(const void* data, int64 size);

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 position, int32 mode, int64* result) override;
    tresult tell(int64* position) override;

    tresult getStreamSize(int64& size) override;
    tresult setStreamSize(int64 size) override;

    const char* getData() const { return m_borrowed ? m_borrowed : m_bytes.data(); }
    int64 getSize() const { return m_size; }

private:
    void OwnBytes();

    std::vector<char> m_bytes;
    const char* m_borrowed = nullptr;
    int64 m_size = 0;
    int64 m_position = 0;
};

} // namespace Steinberg
