#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <cstring>

namespace talvar::fuzz {
namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kPatchHead = 4;   // three bytes of offset, one of count
constexpr std::size_t kMaxPatch = 255;  // bytes one patch writes

void PutPatch(Bytes& out, const Bytes& image, std::size_t from, std::size_t to) {
    out.push_back(static_cast<unsigned char>(from & 0xFF));
    out.push_back(static_cast<unsigned char>(from >> 8 & 0xFF));
    out.push_back(static_cast<unsigned char>(from >> 16 & 0xFF));
    out.push_back(static_cast<unsigned char>(to - from));
    out.insert(out.end(), image.begin() + static_cast<std::ptrdiff_t>(from),
               image.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

bool DecodeInput(const std::vector<BaseImage>& bases, bool resizable, const std::uint8_t* data,
                 std::size_t size, PatchedInput& out) {
    if (size < kHeaderSize || bases.empty()) return false;
    out.base = data[0] % bases.size();
    out.options = data[1];
    out.image = bases[out.base].bytes;
    const std::size_t length = data[2] | static_cast<std::size_t>(data[3]) << 8;
    if (resizable && length != 0) out.image.resize(length - 1, 0);
    std::size_t at = kHeaderSize;
    while (at + kPatchHead <= size) {
        const std::size_t offset = data[at] | static_cast<std::size_t>(data[at + 1]) << 8 |
                                   static_cast<std::size_t>(data[at + 2]) << 16;
        const std::size_t count = data[at + 3];
        at += kPatchHead;
        if (at + count > size) break;
        if (!out.image.empty()) {
            const std::size_t from = offset % out.image.size();
            const std::size_t n = std::min(count, out.image.size() - from);
            std::memcpy(out.image.data() + from, data + at, n);
        }
        at += count;
    }
    return true;
}

Bytes EncodeInput(std::size_t base, unsigned char options, const Bytes& baseImage,
                  const Bytes& image) {
    Bytes out = {static_cast<unsigned char>(base), options, 0, 0};
    const std::size_t n = std::min(baseImage.size(), image.size());
    std::size_t i = 0;
    while (i < n) {
        if (baseImage[i] == image[i]) {
            ++i;
            continue;
        }
        // A run of changed bytes; a gap of fewer equal bytes than a patch's
        // head costs less inside the run than a new patch.
        std::size_t end = i + 1;
        for (std::size_t j = end; j < n && j - i < kMaxPatch; ++j) {
            if (baseImage[j] != image[j]) end = j + 1;
            else if (j - end + 1 >= kPatchHead) break;
        }
        PutPatch(out, image, i, end);
        i = end;
    }
    return out;
}

Bytes EncodeRewrite(std::size_t base, unsigned char options, const Bytes& image, std::size_t from,
                    std::size_t to) {
    Bytes out = {static_cast<unsigned char>(base), options, 0, 0};
    to = std::min(to, image.size());
    for (std::size_t i = from; i < to;) {
        const std::size_t end = std::min(to, i + kMaxPatch);
        PutPatch(out, image, i, end);
        i = end;
    }
    return out;
}

std::size_t FramedLength(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return size;
    std::size_t at = kHeaderSize;
    while (at + kPatchHead <= size && at + kPatchHead + data[at + 3] <= size)
        at += kPatchHead + data[at + 3];
    return at;
}

std::size_t AppendPatch(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                        std::size_t offset, const unsigned char* bytes, std::size_t n) {
    if (n > kMaxPatch || size < kHeaderSize) return size;
    // A patch cut short at the end would swallow the new one: it goes.
    const std::size_t at = FramedLength(data, size);
    if (at + kPatchHead + n > maxSize) return size;
    data[at] = static_cast<std::uint8_t>(offset & 0xFF);
    data[at + 1] = static_cast<std::uint8_t>(offset >> 8 & 0xFF);
    data[at + 2] = static_cast<std::uint8_t>(offset >> 16 & 0xFF);
    data[at + 3] = static_cast<std::uint8_t>(n);
    std::memcpy(data + at + kPatchHead, bytes, n);
    return at + kPatchHead + n;
}

std::size_t EdgeValue(unsigned pick, unsigned char out[2]) {
    // The ends of the game's tables and ranges, one past them, and the ends
    // of a Byte, a signed Byte, a Word and a signed Word.
    static const unsigned kValues[] = {0,   1,   2,   3,   4,   5,   6,   7,     8,     10,
                                       15,  16,  22,  23,  24,  25,  34,  35,    52,    53,
                                       76,  77,  94,  95,  100, 101, 105, 106,   127,   128,
                                       255, 256, 300, 301, 500, 501, 503, 504,   32767, 32768,
                                       65535};
    constexpr std::size_t kCount = sizeof kValues / sizeof kValues[0];
    const unsigned v = kValues[pick % kCount];
    out[0] = static_cast<unsigned char>(v & 0xFF);
    out[1] = static_cast<unsigned char>(v >> 8 & 0xFF);
    // Values that fit a Byte are written as one byte or as a Word.
    return v > 0xFF || (pick / kCount) % 2 == 1 ? 2 : 1;
}

}  // namespace talvar::fuzz
