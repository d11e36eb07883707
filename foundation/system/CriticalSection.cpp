/*
 * Sets up and destroys the mutex behind the lock. Being recursive, it may be taken again by its
 * holder, which must then unlock it once for each lock.
 */
#include "foundation/system/CriticalSection.h"

namespace Quarx::System {

CCriticalSection::CCriticalSection() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    if (pthread_mutex_init(&m_mutex, &attributes) != 0) {
        // Not every kernel offers priority inheritance.
        pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_NONE);
        // The second try differs only in the protocol, so the mutex stays recursive.
        pthread_mutex_init(&m_mutex, &attributes);
    }
    pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection() {
    pthread_mutex_destroy(&m_mutex);
}

} // namespace Quarx::System
