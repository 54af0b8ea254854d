// Marker base of every event sent to behaviours; receivers tell events apart by their class:
//   if (auto* kill = dynamic_cast<const EvKill*>(&ev)) { ... }
#pragma once

namespace Quor::World {

class IEvent {
public:
    virtual ~IEvent() = default;
};

}  // namespace Quor::World
