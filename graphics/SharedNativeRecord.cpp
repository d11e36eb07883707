#include "graphics/SharedNativeRecord.h"

namespace Quarx::Graphics {

CSharedNativeRecord::~CSharedNativeRecord() {
    if (m_owned)
        ReleaseNativeObject(m_native);
}

CSharedNativeRecord& CSharedNativeRecord::AddRef() {
    ++m_references;
    m_changed.Notify();
    return *this;
}

void CSharedNativeRecord::Release() {
    const int remaining = --m_references;
    m_changed.Notify();
    if (remaining == 0)
        delete this;
}

void ReleaseNativeObject(const Platform::CCounted* object) {
    if (object)
        object->Release();
}

} // namespace Quarx::Graphics
