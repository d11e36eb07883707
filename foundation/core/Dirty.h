#pragma once

namespace Quarx::Core {

class IDirty {
public:
    virtual ~IDirty() = default;
    virtual bool IsDirty() const = 0;
    virtual void Clear() = 0;
    virtual void SetDirty() = 0;
};

/// [owner] A dirty flag.
class CDirty : public virtual IDirty {
public:
    CDirty() = default;
    explicit CDirty(bool dirty) : m_dirty(dirty) {}

    bool IsDirty() const override { return m_dirty; }
    void Clear() override { m_dirty = false; }
    void SetDirty() override { m_dirty = true; }

private:
    bool m_dirty = false;
};

} // namespace Quarx::Core
