#include "ui/details/UIService.h"

namespace Main::UI::Details {

// Nothing listens for the start signal; the setter exists so callers may hand one over.
void UIService::onStart_set(std::function<void(const std::string&)> /*callback*/) {}

}  // namespace Main::UI::Details
