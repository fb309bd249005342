#pragma once
// Interned path strings for the headless backend's records.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace platform::headless {

/// Keeps one copy of every path it is given, so that records can point at a
/// path without allocating per call. Pointers stay valid for the pool's life.
class PathPool {
public:
    /// The pool's copy of `path`, added on first use.
    const std::string* intern(std::string_view path);
    /// Number of distinct paths held.
    std::size_t size() const { return paths_.size(); }

private:
    std::set<std::string, std::less<>> paths_;
};

}  // namespace platform::headless
