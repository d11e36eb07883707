#pragma once

namespace Quarx::Core {

class IDirty {
public:
    virtual ~IDirty() = default;
    virtual bool IsDirty() const = 0;
    virtual void Clear() = 0;
    virtual void SetDirty() = 0;
};

/// A dirty flag for one thread at a time.
class CDirty : public virtual IDirty {
public:
    CDirty() = default;
    explicit CDirty(bool dirty) : dirty_(dirty) {}

    bool IsDirty() const override { return dirty_; }
    void Clear() override { dirty_ = false; }
    void SetDirty() override { dirty_ = true; }

private:
    bool dirty_ = false;
};

} // namespace Quarx::Core
