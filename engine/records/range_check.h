// Checks of a record image read from a file: collects the first field that
// lies outside its range, with a readable name of the field.
#pragma once

#include <string>
#include <utility>

namespace talvar {

// An index as it follows a table's name in a field name: "[12]".
inline std::string IndexText(long i) { return "[" + std::to_string(i) + "]"; }

// Collects the first field outside its range. Names are built only when a
// check fails, so a sound image is checked without building any text.
class RangeChecker {
public:
    explicit RangeChecker(std::string& error) : error_(error) {}
    bool ok() const { return ok_; }

    template <typename Name>
    bool Range(long value, long lo, long hi, Name&& name) {
        if (!ok_) return false;
        if (value < lo || value > hi) {
            error_ = name() + " = " + std::to_string(value) + " (allowed " + std::to_string(lo) +
                     ".." + std::to_string(hi) + ")";
            ok_ = false;
        }
        return ok_;
    }

    void Fail(std::string text) {
        if (!ok_) return;
        error_ = std::move(text);
        ok_ = false;
    }

private:
    std::string& error_;
    bool ok_ = true;
};

}  // namespace talvar
