/*
 * Hands out one lasting string per distinct path, building it only when new.
 */
#include "platform/headless/PathPool.h"

namespace platform::headless {

const std::string* PathPool::intern(std::string_view path) {
    auto found = paths_.find(path);
    if (found == paths_.end()) found = paths_.emplace(path).first;
    return &*found;
}

}  // namespace platform::headless
