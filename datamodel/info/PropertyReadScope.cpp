/*
 * Holds each thread's innermost scope, null until one is opened.
 */
#include "datamodel/info/PropertyReadScope.h"

namespace Quarx::DataModel::Objects {

thread_local CPropertyReadScope* CPropertyReadScope::current = nullptr;

} // namespace Quarx::DataModel::Objects
