/*
 * Counts the open scopes of each thread, so that nested ones add up; a pause sets the count to
 * zero, then restores it.
 */
#include "platform/system/UserAction.h"

#include <utility>

namespace Quarx::Platform {
namespace {

thread_local int userActions = 0;

} // namespace

CUserAction::CUserAction() {
    ++userActions;
}

CUserAction::~CUserAction() {
    --userActions;
}

bool CUserAction::IsUnderway() {
    return userActions > 0;
}

CUserAction::CPause::CPause() : m_outer(std::exchange(userActions, 0)) {
}

CUserAction::CPause::~CPause() {
    userActions = m_outer;
}

} // namespace Quarx::Platform
