#include "engine/records/gamefiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <system_error>

#include "engine/records/messages.h"
#include "engine/records/validate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvar {
namespace {

fs::path g_dataFolder;
fs::path g_workFolder;

fs::path FolderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A save's files beside its pair base.ADX and base.AMX: each image is first
// written whole under base.ADX.part and base.AMX.part (through a temporary
// file of its own, ".base.ADX.part.XXXXXX"), and the old record is kept as
// base.ADX.old until the new map is in place.
constexpr const char* kRecordPart = ".ADX.part";
constexpr const char* kMapPart = ".AMX.part";
constexpr const char* kRecordOld = ".ADX.old";
constexpr std::size_t kPartLength = 9;  // ".ADX.part"
constexpr std::size_t kOldLength = 8;   // ".ADX.old"
// The temporary file of WriteFileAtomically: "." + name + "." + six characters.
constexpr std::size_t kTempExtra = 8;
static_assert(kTempExtra + kMaxSaveBaseBytes + kPartLength == 255);

// The name a temporary file of WriteFileAtomically has for a target whose
// name ends in `tail`, of at least `shortest` characters.
bool IsTemporaryOf(const std::string& name, std::size_t shortest,
                   const std::function<bool(const std::string&)>& tail) {
    if (name.size() < 1 + shortest + kTempExtra || name.front() != '.') return false;
    const std::size_t dot = name.size() - (kTempExtra - 1);
    if (name[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return tail(name.substr(0, dot));
}

bool IsTemporaryOfPart(const std::string& name) {
    return IsTemporaryOf(name, kPartLength, [](const std::string& head) {
        return EndsWith(head, kRecordPart) || EndsWith(head, kMapPart);
    });
}

// The computer's memory is written the same way to NAME.his (the spelling
// of an existing file is kept, so the extension's case may vary).
bool IsTemporaryOfHistory(const std::string& name) {
    constexpr std::size_t kHis = 4;  // ".his"
    return IsTemporaryOf(name, kHis + 1, [](const std::string& head) {
        std::string ext = head.substr(head.size() - kHis);
        for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return ext == ".his";
    });
}

// Makes the renames of a folder durable.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ReadGameAndMap(const fs::path& recordFile, const fs::path& mapFile, LoadedCampaign& out,
                    std::string& error) {
    LoadedCampaign c;
    const auto rec = FindFileAnyCase(recordFile);
    if (!rec) {
        error = "Cannot find the game file " + PathText(recordFile) + ".";
        return false;
    }
    const auto map = FindFileAnyCase(mapFile);
    if (!map) {
        error = "Cannot find the map file " + PathText(mapFile) + ".";
        return false;
    }
    if (!ReadExactImage(*rec, kGameSize, c.game, error)) return false;
    if (!ReadExactImage(*map, kMapSize, c.map, error)) return false;
    std::string why;
    if (!ValidateGame(c.G(), why)) {
        error = "The game file " + PathText(*rec) + " is damaged: " + why + ".";
        return false;
    }
    if (!ValidateMap(c.M(), why)) {
        error = "The map file " + PathText(*map) + " is damaged: " + why + ".";
        return false;
    }
    const fs::path cnxn = InFolder(DataFolder(), kConnectionFileName);
    if (!ReadConnectionFile(cnxn, c.connections, c.connectionCount, error)) return false;
    out = std::move(c);
    return true;
}

}  // namespace

std::string Latin1FromUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        if (b >= 0xC2 && b <= 0xDF) more = 1;
        else if (b >= 0xE0 && b <= 0xEF) more = 2;
        else if (b >= 0xF0 && b <= 0xF4) more = 3;
        bool sequence = more > 0;
        for (std::size_t k = 1; sequence && k <= more; ++k)
            sequence = i + k < text.size() &&
                       (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!sequence) {
            // Plain ASCII, or a byte that starts no UTF-8 character: a name
            // written in Latin-1 already.
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const unsigned cp =
            more == 1 ? ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu)
                      : 0x100u;
        out += cp <= 0xFF ? static_cast<char>(cp) : '?';
        i += more + 1;
    }
    return out;
}

std::string PathText(const fs::path& path) { return Latin1FromUtf8(path.string()); }

const char* ScenarioBaseName(int choice) {
    static const char* const names[] = {"1809", "1809E", "1809A", "1809B",
                                        "1805U", "1805R", "1805C"};
    if (choice < 1 || choice > 7) return "";
    return names[choice - 1];
}

fs::path InFolder(const fs::path& folder, const fs::path& name) {
    if (name.is_absolute() || folder.empty()) return name;
    return folder / name;
}

void SetDataFolder(const fs::path& folder) { g_dataFolder = folder; }
void SetWorkFolder(const fs::path& folder) { g_workFolder = folder; }
const fs::path& DataFolder() { return g_dataFolder; }
const fs::path& WorkFolder() { return g_workFolder; }

std::optional<fs::path> FindFileAnyCase(const fs::path& path) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    fs::path folder = path.parent_path();
    const std::string want = Lower(path.filename().string());
    if (want.empty()) return std::nullopt;
    const fs::path scan = folder.empty() ? fs::path(".") : folder;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(scan, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (Lower(name) != want) continue;
        if (!it->is_regular_file(ec)) continue;
        // Several spellings of one name: take the first in name order so the
        // choice does not depend on the order the folder lists them.
        fs::path candidate = folder.empty() ? fs::path(name) : folder / name;
        if (!found || candidate.filename().string() < found->filename().string()) found = candidate;
    }
    return found;
}

bool ReadExactImage(const fs::path& path, std::size_t size, std::vector<unsigned char>& out,
                    std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open " + PathText(path) + ".";
        return false;
    }
    std::vector<unsigned char> buf(size + 1);
    in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) {
        error = "Cannot read " + PathText(path) + ".";
        return false;
    }
    if (got != size) {
        error = "The file " + PathText(path) + " has the wrong size (" +
                (got > size ? std::string("too long") : std::to_string(got) + " bytes") +
                ", expected " + std::to_string(size) + " bytes).";
        return false;
    }
    buf.resize(size);
    out = std::move(buf);
    return true;
}

bool WriteFileAtomically(const fs::path& path, const void* data, std::size_t size,
                         std::string& error, const fs::path& shownAs) {
    const std::string shown = PathText(shownAs.empty() ? path : shownAs);
    // Under a file-size limit the write below must fail with EFBIG instead of
    // the signal ending the program.
    IgnoreFileSizeSignal();
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string tmpl = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = "Cannot write " + shown + ": " + std::strerror(errno) + ".";
        return false;
    }
    const fs::path tmp(name.data());
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t left = size;
    // The error of the first call that failed, each taken from its own call.
    int failed = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = errno;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (failed == 0 && ::fsync(fd) != 0) failed = errno;
    if (::close(fd) != 0 && failed == 0) failed = errno;
    const bool ok = failed == 0;
    if (ok) {
        // mkstemp creates the file readable by its owner only; give it the
        // permissions an ordinary new file would have.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(tmp.c_str(), 0666 & ~mask);
        std::error_code ec;
        fs::rename(tmp, path, ec);
        if (ec) {
            error = "Cannot write " + shown + ": " + ec.message() + ".";
            fs::remove(tmp, ec);
            return false;
        }
        return true;
    }
    std::error_code ec;
    fs::remove(tmp, ec);
    error = "Cannot write " + shown + ": " + std::strerror(failed) + ".";
    return false;
}

bool ReadConnectionFile(const fs::path& path, TConnections& out, int& count, std::string& error) {
    const auto found = FindFileAnyCase(path);
    if (!found) {
        error = "Cannot find the connection file " + PathText(path) + ".";
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(*found, ec);
    if (ec) {
        error = "Cannot read the connection file " + PathText(*found) + ".";
        return false;
    }
    if (size % sizeof(TConnect) != 0 || size > sizeof(TConnections)) {
        error = "The connection file " + PathText(*found) + " has the wrong size (" +
                std::to_string(size) + " bytes; expected a whole number of 8-byte records, at most " +
                std::to_string(kConnectionsMax) + ").";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!ReadExactImage(*found, static_cast<std::size_t>(size), bytes, error)) return false;
    TConnections table{};
    std::memcpy(&table, bytes.data(), bytes.size());
    const int n = static_cast<int>(size / sizeof(TConnect));
    std::string why;
    if (!ValidateConnections(table, n, why)) {
        error = "The connection file " + PathText(*found) + " is damaged: " + why + ".";
        return false;
    }
    out = table;
    count = n;
    return true;
}

bool WriteConnectionFile(const fs::path& path, const TConnect* recs, int count,
                         std::string& error) {
    if (count < 0 || count > kConnectionsMax) {
        error = "Too many town connections (" + std::to_string(count) + ").";
        return false;
    }
    return WriteFileAtomically(path, recs, static_cast<std::size_t>(count) * sizeof(TConnect),
                               error);
}

bool ReadGamePair(const fs::path& recordFile, LoadedCampaign& out, std::string& error) {
    std::string name = recordFile.filename().string();
    if (name.size() < 3) {
        error = "The name " + PathText(recordFile) + " is not a game file.";
        return false;
    }
    // A save of this pair that was killed half-way is finished first; where
    // that cannot be done, the record and the map are of different saves.
    TidyInterruptedSaves(FolderOf(recordFile));
    const std::string base = name.substr(0, name.size() > 4 ? name.size() - 4 : 0);
    std::error_code ec;
    if (!base.empty() && fs::exists(FolderOf(recordFile) / (base + kMapPart), ec) &&
        !fs::exists(FolderOf(recordFile) / (base + kRecordPart), ec)) {
        error = "The saved game " + PathText(recordFile) +
                " was not completely written: its record and its map are of different saves.";
        return false;
    }
    name.replace(name.size() - 3, 3, "AMX");
    return ReadGameAndMap(recordFile, recordFile.parent_path() / name, out, error);
}

bool ReadScenarioPair(const std::string& base, LoadedCampaign& out, std::string& error) {
    const fs::path b = InFolder(DataFolder(), base);
    return ReadGameAndMap(fs::path(b.string() + ".ADX"), fs::path(b.string() + ".AMX"), out,
                          error);
}

bool IsSafeGameName(const std::string& name) {
    if (name.empty() || name.size() > 79 || name == "." || name == "..") return false;
    for (const unsigned char ch : name)
        if (ch < 32 || ch == '/' || ch == '\\' || ch == 127) return false;
    return name.front() != '.';
}

bool IsReservedGameName(const std::string& name, std::string& why) {
    const std::string low = Lower(name);
    for (int s = 1; s <= 7; ++s) {
        if (low == Lower(ScenarioBaseName(s))) {
            why = "The name " + name + " belongs to a scenario; please choose another.";
            return true;
        }
    }
    if (low == Lower(kAutoSaveBase)) {
        why = "The name " + name + " is used by the automatic save; please choose another.";
        return true;
    }
    return false;
}

bool CheckSaveName(const fs::path& chosen, std::string& why) {
    const std::string file = chosen.filename().string();
    std::error_code ec;
    if (file.empty() || file == "." || file == ".." || fs::is_directory(chosen, ec)) {
        why = "Please give the saved game a name: " + PathText(chosen) + " is a folder.";
        return false;
    }
    for (const unsigned char ch : file) {
        if (ch < 32 || ch == 127 || std::strchr("*?<>|:\"\\", ch) != nullptr) {
            why = "A saved game's name may not hold control characters or any of "
                  "* ? < > | : \" \\; please choose another.";
            return false;
        }
    }
    const std::string base = SaveBaseName(chosen).filename().string();
    if (base.size() > kMaxSaveBaseBytes) {
        why = "The name of a saved game may have at most " + std::to_string(kMaxSaveBaseBytes) +
              " bytes; please choose a shorter one.";
        return false;
    }
    return !IsReservedGameName(base, why);
}

void TidyInterruptedSaves(const fs::path& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    std::error_code ec;
    std::set<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    if (names.empty()) return;
    bool changed = false;
    auto remove = [&](const std::string& name) {
        std::error_code ignore;
        changed = fs::remove(dir / name, ignore) || changed;
    };
    for (const std::string& name : names)
        if (IsTemporaryOfPart(name) || IsTemporaryOfHistory(name)) remove(name);
    for (const std::string& name : names) {
        if (!EndsWith(name, kMapPart) || name.size() == kPartLength) continue;
        const std::string base = name.substr(0, name.size() - kPartLength);
        if (names.count(base + kRecordPart) != 0) {
            // Killed before the record was renamed: the old pair stands.
            remove(name);
            remove(base + kRecordPart);
        } else {
            // The record of this save is in place: put its map beside it.
            std::error_code ignore;
            fs::rename(dir / name, dir / (base + ".AMX"), ignore);
            changed = changed || !ignore;
        }
    }
    for (const std::string& name : names) {
        if (EndsWith(name, kRecordOld) && name.size() > kOldLength) remove(name);
        if (EndsWith(name, kRecordPart) && name.size() > kPartLength &&
            names.count(name.substr(0, name.size() - kPartLength) + kMapPart) == 0)
            remove(name);
    }
    if (changed) SyncFolder(dir);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

fs::path SaveBaseName(const fs::path& chosen) {
    fs::path base = chosen;
    if (chosen.has_filename() && chosen.has_extension()) {
        const std::string file = chosen.filename().string();
        const auto dot = file.rfind('.');
        if (dot != std::string::npos && dot > 0) base.replace_filename(file.substr(0, dot));
    }
    return base;
}

bool WriteGamePair(const fs::path& base, const TGame& game, const TMap& map, std::string& error) {
    const fs::path adx(base.string() + ".ADX");
    const fs::path amx(base.string() + ".AMX");
    const fs::path folder = FolderOf(base);
    std::error_code ec;
    if (!fs::exists(folder, ec)) {
        error = "Cannot save: the folder " + PathText(folder) + " does not exist.";
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "Cannot save: " + PathText(folder) + " is not a folder.";
        return false;
    }
    TidyInterruptedSaves(folder);
    // Both images go to temporary files first; the pair is replaced only when
    // both were written whole. Renaming the record over the pair commits the
    // save: from then on the map's temporary file is finished, never
    // dropped, so every path that gives up before it removes the map's
    // temporary file first.
    std::string err;
    const fs::path tmpAdx(base.string() + kRecordPart);
    const fs::path tmpAmx(base.string() + kMapPart);
    const fs::path oldAdx(base.string() + kRecordOld);
    auto dropParts = [&] {
        std::error_code ignore;
        fs::remove(tmpAmx, ignore);
        fs::remove(tmpAdx, ignore);
    };
    // Each image is written under its ".part" name first; an error names
    // the file the player saves to.
    if (!WriteFileAtomically(tmpAdx, &game, kGameSize, err, adx) ||
        !WriteFileAtomically(tmpAmx, &map, kMapSize, err, amx)) {
        dropParts();
        error = "The game was not saved. " + err;
        return false;
    }
    // The old record image is kept aside until the new map image is in
    // place, so a failure between the two renames leaves the old pair whole.
    const bool hadAdx = fs::exists(adx, ec);
    if (hadAdx) {
        fs::remove(oldAdx, ec);
        fs::create_hard_link(adx, oldAdx, ec);
        if (ec) fs::copy_file(adx, oldAdx, fs::copy_options::overwrite_existing, ec);
    }
    // Before the record is renamed the old pair stands: give up cleanly.
    auto giveUp = [&] {
        dropParts();
        std::error_code ignore;
        fs::remove(oldAdx, ignore);
        error = "The game was not saved: " + ec.message() + ".";
        return false;
    };
    if (ec) return giveUp();
    fs::rename(tmpAdx, adx, ec);
    if (ec) return giveUp();
    fs::rename(tmpAmx, amx, ec);
    if (ec) {
        error = "The game was not saved: " + ec.message() + ".";
        std::error_code ignore;
        fs::remove(tmpAmx, ignore);
        if (hadAdx) fs::rename(oldAdx, adx, ignore);
        else fs::remove(adx, ignore);
        SyncFolder(folder);
        return false;
    }
    fs::remove(oldAdx, ec);
    SyncFolder(folder);
    return true;
}

void PrepareForSave(TGame& game) {
    game.Editable = false;
    game.Sides[1].IAmHost = false;
    game.Sides[2].IAmHost = false;
    if (CurSide >= 1 && CurSide <= 2) game.Sides[CurSide].IAmHost = IsHost;
}

bool SaveGameAs(const fs::path& chosen, std::string& error) {
    if (!Game || !Map) {
        error = "No game to save.";
        return false;
    }
    if (!CheckSaveName(chosen, error)) return false;
    PrepareForSave(*Game);
    return WriteGamePair(SaveBaseName(chosen), *Game, *Map, error);
}

bool WriteAutoSave(std::string& error) {
    if (!Game || !Map) {
        error = "No game to save.";
        return false;
    }
    PrepareForSave(*Game);
    return WriteGamePair(InFolder(WorkFolder(), kAutoSaveBase), *Game, *Map, error);
}

bool WritePBEMPair(std::string& error) {
    if (!Game || !Map) {
        error = "No game to save.";
        return false;
    }
    // The game's name becomes a file name: it may not name another folder.
    const std::string name = Game->ScenarioName.str();
    if (!IsSafeGameName(name)) {
        error = "The game's name \"" + name + "\" cannot be used as a file name.";
        return false;
    }
    PrepareForSave(*Game);
    return WriteGamePair(InFolder(WorkFolder(), name), *Game, *Map, error);
}

}  // namespace talvar
