// Building blocks of the campaign records: the game files are raw images of
// packed little-endian records, so every type here has an exact byte layout.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the record images are little-endian and mapped directly");

namespace talvar {

using Word = std::uint16_t;     // 2 bytes unsigned
using Integer = std::int32_t;   // 4 bytes signed
using Byte = std::uint8_t;      // unsigned subrange, 1 byte
using SByte = std::int8_t;      // signed subrange, 1 byte (two's complement)
using Char = char;              // 1 byte

// Stops the program loudly: a table was indexed outside its bounds.
[[noreturn]] void TableIndexFault(const char* table, long index, long lo, long hi);

#pragma pack(push, 1)

// One-byte Boolean: any non-zero byte reads as true, the program writes 1.
// The raw byte is kept so an image is written back exactly as it was read.
struct Boolean {
    std::uint8_t raw = 0;
    constexpr Boolean() = default;
    constexpr Boolean(bool b) : raw(b ? 1 : 0) {}
    constexpr operator bool() const { return raw != 0; }
    constexpr Boolean& operator=(bool b) {
        raw = b ? 1 : 0;
        return *this;
    }
};
static_assert(sizeof(Boolean) == 1);

// Length-prefixed string of capacity N (N+1 bytes). The length byte is never
// trusted beyond N; characters past the length are kept untouched.
template <int N>
struct ShortString {
    static_assert(N > 0 && N <= 255);
    std::uint8_t len = 0;
    char ch[N] = {};

    static constexpr int capacity = N;
    int length() const { return len > N ? N : len; }
    std::string str() const { return std::string(ch, static_cast<std::size_t>(length())); }
    // Stores text cut to the capacity; the unused tail is left as it was.
    void set(std::string_view s) {
        const std::size_t n = std::min<std::size_t>(s.size(), N);
        std::memcpy(ch, s.data(), n);
        len = static_cast<std::uint8_t>(n);
    }
    bool operator==(std::string_view s) const { return str() == s; }
};

// Fixed table indexed Lo..Hi as the records lay it out. Indexing outside the
// table stops the program instead of reading past it.
template <typename T, int Lo, int Hi>
struct Table {
    static_assert(Hi >= Lo);
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr int count = Hi - Lo + 1;
    T e[count];

    // Elements of a packed record may lie at any address; the element type
    // seen through the accessor says so, so the compiler never assumes more.
    using Elem [[gnu::aligned(1)]] = T;

    static constexpr bool valid(long i) { return i >= Lo && i <= Hi; }
    Elem& operator[](long i) {
        if (!valid(i)) TableIndexFault(typeid_name(), i, Lo, Hi);
        return reinterpret_cast<Elem*>(e)[i - Lo];
    }
    const Elem& operator[](long i) const {
        if (!valid(i)) TableIndexFault(typeid_name(), i, Lo, Hi);
        return reinterpret_cast<const Elem*>(e)[i - Lo];
    }
    T* begin() { return e; }
    T* end() { return e + count; }
    const T* begin() const { return e; }
    const T* end() const { return e + count; }

private:
    static const char* typeid_name() { return "table"; }
};

#pragma pack(pop)

// Offset of a member in a packed record, usable in static_asserts.
#define TALVAR_OFFSET(type, member) __builtin_offsetof(type, member)

}  // namespace talvar
