// The fuzz inputs of the game files: each is a patch of a shipped file, so
// the fuzzer spends its time on images of the right size that mostly pass the
// loader, not on sizes that are refused at once:
//
//     input   := header patch*
//     header  := base options lengthLo lengthHi          (4 bytes)
//     patch   := offsetLo offsetMid offsetHi count byte{count}
//
// `base` picks one of the shipped images (taken modulo their number),
// `options` is the kind's own choice byte (the options dialog's choices, the
// scenario, ...), the length (little-endian) resizes a file whose size may
// vary (0 keeps the shipped size, n gives n - 1 bytes; a kind with fixed sizes
// ignores it), and each patch writes `count` bytes at the offset taken modulo
// the image's size (cut at its end). A patch cut short by the end of the input
// is dropped. The image of a game pair is the record image followed by the
// map image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvar::fuzz {

using Bytes = std::vector<unsigned char>;

// A shipped file (or pair of files, one after the other) that inputs patch.
struct BaseImage {
    std::string label;  // e.g. "1809E" or "1809cnxn.acx"
    Bytes bytes;
};

// An input decoded against its base.
struct PatchedInput {
    std::size_t base = 0;      // index into the bases
    unsigned char options = 0;
    Bytes image;               // the patched (and perhaps resized) image
};

// Decodes an input against the bases; false when it is too short to have a
// header or there is no base.
bool DecodeInput(const std::vector<BaseImage>& bases, bool resizable, const std::uint8_t* data,
                 std::size_t size, PatchedInput& out);
// Encodes `image` as an input that patches `baseImage` (same size) into it.
Bytes EncodeInput(std::size_t base, unsigned char options, const Bytes& baseImage,
                  const Bytes& image);
// An input whose patches write bytes `from` to `to` of `image` over the base,
// whether or not they differ: its mutations change the fields of that part.
Bytes EncodeRewrite(std::size_t base, unsigned char options, const Bytes& image, std::size_t from,
                    std::size_t to);

// How much of an input its header and its whole patches take: the rest is a
// patch cut short, which decoding drops.
std::size_t FramedLength(const std::uint8_t* data, std::size_t size);

// Appends a patch writing `n` bytes at `offset` to the input of `size` bytes
// in a buffer of `maxSize`, in place of a patch cut short at its end; returns
// the new size (`size` when it does not fit).
std::size_t AppendPatch(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                        std::size_t offset, const unsigned char* bytes, std::size_t n);

// A value at the edge of a table or a field (0, 22, 23, 105, 106, 255, 65535,
// ...), chosen by `pick`, written little-endian into `out` (1 or 2 bytes,
// returned).
std::size_t EdgeValue(unsigned pick, unsigned char out[2]);

}  // namespace talvar::fuzz
