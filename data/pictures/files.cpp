// Writing pictures as 24-bit BMP files and reading the map image.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "data/pictures/pictures.h"
#include "engine/records/gamefiles.h"

namespace talvar {
namespace {

// Turns drawn QImages into uncompressed 24-bit BMP bytes and writes them to disk, and reads the
// raw map image and campaign record, whose bytes are copied straight into TMap and TGame.
// WriteAllPictures drives the output. It first writes every icon from the three nation lists
// through WriteIcons, then the map picture and the two jump maps. Each picture goes through
// WriteBmp24, which encodes with EncodeBmp24 and saves with WriteBytes, and the first file that
// fails ends the run with a message in error. Put16 and Put32 store header fields lowest byte
// first.
void Put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Same little-endian order over four bytes: 54 becomes 36 00 00 00.
void Put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteBytes(const QByteArray& bytes, const std::string& path, std::string& error) {
    // trunc replaces any existing file; the second check after close catches write or flush
    // failures that the open check cannot see.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create " + path;
        return false;
    }
    out.write(bytes.constData(), bytes.size());
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

QByteArray EncodeBmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Each BMP row holds 3 bytes per pixel, padded up to a multiple of 4: for w = 5 that is 15,
    // rounded to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    QByteArray out;
    // 54 is the 14-byte file header plus the 40-byte information header, so pixel data starts at
    // offset 54.
    out.reserve(static_cast<qsizetype>(54 + dataSize));
    // File header.
    out.append("BM", 2);
    Put32(out, 54 + dataSize);
    Put32(out, 0);
    Put32(out, 54);
    // Information header: bottom-up rows, no compression, 72 dpi.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, dataSize);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Padding bytes stay zero for every row because each pass overwrites only the first 3 * w
    // bytes.
    std::vector<char> row(stride, 0);
    // A positive height in the header means rows are stored bottom-up, so the last scanline is
    // written first.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<char>(qBlue(line[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            row[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
        out.append(row.data(), static_cast<qsizetype>(stride));
    }
    return out;
}

bool WriteBmp24(const QImage& image, const std::string& path, std::string& error) {
    return WriteBytes(EncodeBmp24(image), path, error);
}

bool LoadMapImage(const std::string& path, TMap& map, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open map image " + path;
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a file of exactly sizeof(TMap) bytes is accepted, and nothing is copied into map
    // otherwise.
    if (bytes.size() != sizeof(TMap)) {
        error = "map image " + path + " holds " + std::to_string(bytes.size()) + " bytes, not " +
                std::to_string(sizeof(TMap));
        return false;
    }
    std::memcpy(static_cast<void*>(&map), bytes.data(), sizeof(TMap));
    return true;
}

std::vector<HexPos> FortsOf(const TGame& game) {
    std::vector<HexPos> forts;
    // Index 0 is skipped; a town counts only with a positive Fort value and a location that
    // TMap::OnMap accepts.
    for (int i = 1; i <= 52; ++i) {
        const TCities& town = game.Cities[i];
        if (town.Fort > 0 && TMap::OnMap(town.LX, town.LY)) forts.push_back({town.LX, town.LY});
    }
    return forts;
}

bool LoadFortsFromGame(const std::string& path, std::vector<HexPos>& forts, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadExactImage(path, kGameSize, bytes, error)) return false;
    // The kGameSize bytes requested from ReadExactImage are copied into a heap-allocated TGame.
    auto game = std::make_unique<TGame>();
    std::memcpy(static_cast<void*>(game.get()), bytes.data(), kGameSize);
    const std::vector<HexPos> found = FortsOf(*game);
    // Appends, so forts collected earlier from the command line stay in the list.
    forts.insert(forts.end(), found.begin(), found.end());
    return true;
}

bool WriteIcons(const std::string& dir, std::string& error) {
    // Walks the three spans in turn; the first icon that fails to write ends the loop, with error
    // already set.
    for (auto list : {AustrianIconList(), FrenchIconList(), RussianIconList()})
        for (const IconSpec& spec : list)
            if (!WriteBmp24(DrawIcon(spec), (std::filesystem::path(dir) / spec.file).string(), error))
                return false;
    return true;
}

bool WriteAllPictures(const TMap& map, std::span<const HexPos> forts, const std::string& dir,
                      std::string& error) {
    const std::filesystem::path d(dir);
    // The && chain writes in this order and stops at the first failure, leaving the later pictures
    // unwritten.
    return WriteIcons(dir, error) &&
           WriteBmp24(DrawMapPicture(map, forts), (d / "1809map.bmp").string(), error) &&
           WriteBmp24(DrawJumpMap2(map), (d / "JumpMap2.bmp").string(), error) &&
           WriteBmp24(DrawJumpMapLo(map), (d / "JumpMapLo.bmp").string(), error);
}

}  // namespace talvar
