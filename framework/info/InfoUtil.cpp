/*
 * Finds the greatest id in one pass that starts from `InfoID::Null`, so an empty list returns that
 * start value.
 */
#include "framework/info/InfoUtil.h"

#include <stdexcept>

namespace Quor::Info {

InfoID InfoUtil::FindMaxID(const std::vector<InfoID>* list) {
    if (list == nullptr) {
        throw std::logic_error("Empty list");
    }
    InfoID max = InfoID::Null;
    for (InfoID id : *list) {
        if (id > max) {
            max = id;
        }
    }
    return max;
}

}  // namespace Quor::Info
