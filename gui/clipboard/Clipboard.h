#pragma once

#include "foundation/core/Iterator.h"
#include "platform/ui/runtime/Object.h"

#include <cstddef>

namespace Quarx::Platform {
class CPasteboard;
}

namespace Quarx::Core {

class IConstBuffer {
public:
    virtual ~IConstBuffer() = default;

    virtual const void* GetData() const = 0;
    virtual std::size_t GetSize() const = 0;
};

} // namespace Quarx::Core

namespace Quarx::System {

/// [main] Bytes under named formats. A null name fails every operation.
class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual bool Clear() = 0;
    /// Copies the bytes. The other formats stay.
    virtual bool SetData(const void* data, std::size_t size, const char* format) = 0;
    virtual bool HasType(const char* format) const = 0;
    /// Differs after every change of the content.
    virtual int GetChangeCount() const = 0;
    /// Null when there is no such format. The caller deletes the buffer.
    [[nodiscard]] virtual Core::IConstBuffer* GetData(const char* format) const = 0;
    /// The formats as they are now. The caller deletes the iterator.
    [[nodiscard]] virtual Containers::IConstValueIterator<const char*>* GetFormats() const = 0;
    /// Whether the content is another program's, whose formats are known only by asking it, which takes a while:
    /// what a menu shows must not ask.
    virtual bool IsForeign() const = 0;
    /// Whether the last read of another program's content was given up because the user asked to close a window:
    /// nothing came, and there is nothing to tell the user.
    virtual bool WasInterrupted() const = 0;
};

class CClipboard : public virtual IClipboard {
public:
    /// Null stands for the system's clipboard.
    explicit CClipboard(Platform::CPasteboard* pasteboard = nullptr);
    ~CClipboard() override;

    /// The system's clipboard.
    static IClipboard& GetInstance();

    bool Clear() override;
    bool SetData(const void* data, std::size_t size, const char* format) override;
    bool HasType(const char* format) const override;
    int GetChangeCount() const override;
    Core::IConstBuffer* GetData(const char* format) const override;
    Containers::IConstValueIterator<const char*>* GetFormats() const override;
    bool IsForeign() const override;
    bool WasInterrupted() const override;

private:
    Platform::TRef<Platform::CPasteboard> m_pasteboard;
};

} // namespace Quarx::System
