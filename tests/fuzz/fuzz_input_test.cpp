// The input format of the fuzz targets: a header and patches of a shipped file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/records/globals.h"
#include "engine/records/validate.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/shipped_scenario.h"

namespace talvar::fuzz {
namespace {

Bytes Pattern(std::size_t n, unsigned seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>((i * 37 + seed) & 0xFF);
    return b;
}

PatchedInput Decode(const std::vector<BaseImage>& bases, bool resizable, const Bytes& input) {
    PatchedInput out;
    EXPECT_TRUE(DecodeInput(bases, resizable, input.data(), input.size(), out));
    return out;
}

// A changed image, encoded against its base, decodes to itself: changes at
// both ends, a run longer than one patch holds, and two changes with a short
// equal gap between them.
TEST(FuzzInput, EncodedImageDecodesToItself) {
    const std::vector<BaseImage> bases = {{"other", Pattern(700, 3)}, {"base", Pattern(700, 5)}};
    Bytes image = bases[1].bytes;
    image[0] ^= 0xFF;
    for (std::size_t i = 100; i < 400; ++i) image[i] = static_cast<unsigned char>(~image[i]);
    image[500] ^= 1;
    image[503] ^= 1;
    image[699] ^= 0x80;

    const Bytes input = EncodeInput(1, 0x2A, bases[1].bytes, image);
    const PatchedInput got = Decode(bases, false, input);
    EXPECT_EQ(got.base, 1u);
    EXPECT_EQ(got.options, 0x2A);
    EXPECT_EQ(got.image, image);
    // Five patches (the long run needs two; the gap of two joins 500 and 503).
    EXPECT_EQ(input.size(), 4u + 4 * 5 + 1 + 300 + 4 + 1);

    // An unchanged image is the header alone.
    EXPECT_EQ(EncodeInput(1, 7, bases[1].bytes, bases[1].bytes), (Bytes{1, 7, 0, 0}));

    // A rewritten part comes from the image, the rest from the base, even
    // where the part's bytes equal the base's.
    Bytes part = bases[1].bytes;
    std::copy(image.begin() + 90, image.begin() + 420, part.begin() + 90);
    const Bytes rewrite = EncodeRewrite(1, 0, image, 90, 420);
    EXPECT_EQ(Decode(bases, false, rewrite).image, part);
    EXPECT_EQ(rewrite.size(), 4u + 4 * 2 + 330);
}

struct DecodeCase {
    const char* what;
    bool resizable;
    Bytes input;
    Bytes expected;  // the decoded image of base {10, 11, 12, 13, 14, 15}
};

TEST(FuzzInput, DecodesHeaderAndPatches) {
    const std::vector<BaseImage> bases = {{"a", {0, 0}}, {"b", {10, 11, 12, 13, 14, 15}}};
    const DecodeCase cases[] = {
        {"base index taken modulo", false, {3, 0, 0, 0}, {10, 11, 12, 13, 14, 15}},
        {"a patch", false, {1, 0, 0, 0, 2, 0, 0, 2, 99, 98}, {10, 11, 99, 98, 14, 15}},
        {"offset taken modulo the size", false, {1, 0, 0, 0, 7, 0, 0, 1, 99}, {10, 99, 12, 13, 14, 15}},
        {"a patch cut at the image's end", false, {1, 0, 0, 0, 5, 0, 0, 3, 1, 2, 3}, {10, 11, 12, 13, 14, 1}},
        {"a patch cut short by the input is dropped", false,
         {1, 0, 0, 0, 0, 0, 0, 1, 99, 1, 0, 0, 3, 7, 7}, {99, 11, 12, 13, 14, 15}},
        {"length ignored for a fixed size", false, {1, 0, 3, 0}, {10, 11, 12, 13, 14, 15}},
        {"length n gives n - 1 bytes", true, {1, 0, 3, 0}, {10, 11}},
        {"a longer file is filled with zeros", true, {1, 0, 9, 0, 7, 0, 0, 1, 5}, {10, 11, 12, 13, 14, 15, 0, 5}},
        {"length 1 gives an empty file", true, {1, 0, 1, 0, 0, 0, 0, 1, 5}, {}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(bases, c.resizable, c.input).image, c.expected);
    }
    // A patch appended by the targets' own mutation is applied after the
    // input's others and takes the place of a patch cut short at the end;
    // one that does not fit leaves the input as it was.
    std::uint8_t buffer[16] = {1, 0, 0, 0, 0, 0, 0, 1, 99, 3, 0, 0, 9, 7};
    EXPECT_EQ(FramedLength(buffer, 14), 9u);
    const unsigned char word[2] = {0xFF, 0xFF};
    const std::size_t grown = AppendPatch(buffer, 14, sizeof buffer, 4, word, 2);
    ASSERT_EQ(grown, 15u);
    EXPECT_EQ(Decode(bases, false, Bytes(buffer, buffer + grown)).image,
              (Bytes{99, 11, 12, 13, 0xFF, 0xFF}));
    EXPECT_EQ(AppendPatch(buffer, grown, sizeof buffer, 0, word, 2), grown);

    PatchedInput out;
    const std::uint8_t shortInput[] = {1, 0, 0};
    EXPECT_FALSE(DecodeInput(bases, false, shortInput, sizeof shortInput, out));
}

// The fields the targets aim at are the validation's own: probing a
// division of a shipped scenario finds its corps (a Byte) and its column (a
// Word) where the record holds them, with the ranges the validation allows,
// and the edge values of a field are the ends of its range, one past each, 0
// and the largest value of its width.
TEST(FuzzInput, ProbedFieldsAreTheValidationsOwn) {
    test::ShippedScenario scenario(test::ShippedGameData());
    if (!scenario.built()) GTEST_SKIP() << "the game data has not been built";
    std::string error;
    ASSERT_TRUE(scenario.Load(error)) << error;
    Bytes image(reinterpret_cast<const unsigned char*>(Game),
                reinterpret_cast<const unsigned char*>(Game) + sizeof(TGame));
    const Bytes before = image;
    const ImageCheck check = [](const Bytes& g) {
        std::string why;
        return ValidateGame(*reinterpret_cast<const TGame*>(g.data()), why) ? std::string() : why;
    };
    const std::size_t dvn = TALVAR_OFFSET(TGame, Dvn) + sizeof(TDivision);  // Dvn[2]
    const std::vector<CheckedField> fields = ProbeFields(image, dvn, dvn + sizeof(TDivision), check);
    EXPECT_EQ(image, before);

    const auto named = [&](const std::string& name) {
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const CheckedField& f) { return f.name == name; });
        return it == fields.end() ? CheckedField{} : *it;
    };
    const CheckedField crp = named("Dvn[2].Crp");
    EXPECT_EQ(crp.offset, dvn + TALVAR_OFFSET(TDivision, Crp));
    EXPECT_EQ(crp.width, 1u);
    EXPECT_EQ(crp.lo, 0);
    EXPECT_EQ(crp.hi, 22);
    const CheckedField lx = named("Dvn[2].LX");
    EXPECT_EQ(lx.offset, dvn + TALVAR_OFFSET(TDivision, LX));
    EXPECT_EQ(lx.width, sizeof(TDivision::LX));
    EXPECT_EQ(lx.hi, kMapColumns);

    const Bytes expected[] = {{0}, {22}, {0xFF}, {23}, {0}, {0xFF}};
    for (unsigned pick = 0; pick < 6; ++pick) {
        unsigned char out[4] = {};
        const std::size_t n = FieldEdgeValue(crp, pick, out);
        EXPECT_EQ(Bytes(out, out + n), expected[pick]) << "pick " << pick;
    }
    unsigned char out[4] = {};
    ASSERT_EQ(FieldEdgeValue(lx, 3, out), sizeof(TDivision::LX));
    EXPECT_EQ(out[0] | out[1] << 8, kMapColumns + 1);
}

}  // namespace
}  // namespace talvar::fuzz
