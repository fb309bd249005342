/*
 * Reduces each frame to a line of the held keys' indexes and folds it into the previous run when
 * the two lines are equal. Writing then emits one line for each run, in the order the frames came.
 */
#include "KeyTape.h"

#include <memory>

namespace soak {

void KeyTape::clear() {
    runs_.clear();
    frames_ = 0;
}

void KeyTape::add(const platform::KeyboardState& keys) {
    line_.clear();
    for (std::size_t code = 0; code < keys.size(); ++code) {
        if (keys[code] == 0) continue;
        if (!line_.empty()) line_ += ' ';
        line_ += std::to_string(code);
    }
    ++frames_;
    // Only the last run is compared, which keeps the order: frames A, A, B, A become runs of 2, 1
    // and 1.
    if (!runs_.empty() && runs_.back().codes == line_) {
        ++runs_.back().count;
        return;
    }
    runs_.push_back({line_, 1});
}

bool KeyTape::write(const std::string& path, const std::vector<std::string>& header) const {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "w"));
    if (!file) return false;
    for (const std::string& line : header) std::fprintf(file.get(), "# %s\n", line.c_str());
    for (const Run& run : runs_) {
        if (run.count == 1) {
            std::fprintf(file.get(), "%s\n", run.codes.c_str());
        } else {
            // Three frames with keys 4 and 79 give "*3 4 79"; three with no key held give "*3"
            // without a trailing blank.
            std::fprintf(file.get(), "*%llu%s%s\n", static_cast<unsigned long long>(run.count),
                         run.codes.empty() ? "" : " ", run.codes.c_str());
        }
    }
    // The deleter drops the result of fclose, so the buffered text is flushed here, where a
    // failure can still be returned.
    return std::fflush(file.get()) == 0;
}

}  // namespace soak
