#include "foundation/core/Connection.h"

namespace Quarx::Core {

CConnection::Link::~Link() = default;

CConnection::Link* CConnection::ConnectCommand(IEventProvider& event, std::function<void()> function) {
    return Connect<ICommand, std::function<void()>>(event, std::move(function));
}

} // namespace Quarx::Core
