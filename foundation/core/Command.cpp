#include "foundation/core/Command.h"

namespace Quarx::Core {

template class TFunctionCommand<ICommand, void>;

} // namespace Quarx::Core
