/*
 * Makes a separate world on each call and hands it out behind the interface alone.
 */
#include "framework/world/WorldServiceCreator.h"

#include "framework/world/details/WorldService.h"

namespace Quor::World {

std::shared_ptr<IWorldService> WorldServiceCreator::Create() {
    return std::make_shared<Details::WorldService>();
}

}  // namespace Quor::World
