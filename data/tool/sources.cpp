/*
 * Reads the tool's text sources: CSV tables, key = value ini files and fixed-size character grids,
 * plus helpers that trim, split, convert UTF-8 to Latin-1 and parse numbers and yes/no values.
 * Every problem goes through Fail, which throws DataError with a message naming the file and
 * usually the line, so the first bad input stops the build. ReadLines underlies all three readers.
 * CsvTable and IniFile keep the path and the line numbers so that Where can point later checks
 * back to their source.
 */
#include "sources.h"

#include <fstream>
#include <sstream>

namespace talvar::datatool {

void Fail(const std::string& message) { throw DataError(message); }

// A string of only blanks gives an empty result rather than an out-of-range substring.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A double quote toggles quoting and is dropped, so separators inside quotes stay in the field;
// `a, "b,c" ,d` gives a, b,c and d. The result always has at least one field: an empty string
// gives one empty field, and a trailing separator adds an empty last field.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == sep && !quoted) {
            out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(Trim(cur));
    return out;
}

// Bytes below 0x80 pass through, and a two-byte sequence is decoded; for example C3 A9 gives (0x03
// << 6) | 0x29 = 0xE9. A two-byte code above 0xFF, a longer sequence, or a lead byte at the very
// end fails with `where` in the message.
std::string ToLatin1(const std::string& utf8, const std::string& where) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (code > 0xFF) Fail(where + ": \"" + utf8 + "\" has a character outside Latin-1");
            out += static_cast<char>(code);
            ++i;
        } else {
            Fail(where + ": \"" + utf8 + "\" has a character outside Latin-1");
        }
    }
    return out;
}

// Binary mode leaves the line endings to this loop, which drops a trailing carriage return, so
// CRLF and LF files read alike.
static std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file.string() + ": cannot be read");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The first matching column wins, and -1 means absent.
int CsvTable::Column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

std::string CsvTable::Get(const CsvRow& row, const std::string& name) const {
    const int c = Column(name);
    if (c < 0) Fail(file.string() + ": no column \"" + name + "\"");
    // A row shorter than the header reads its missing trailing cells as empty strings.
    return static_cast<std::size_t>(c) < row.cells.size() ? row.cells[c] : std::string();
}

// For example "corps.csv:12", using the line number stored in the row.
std::string CsvTable::Where(const CsvRow& row) const {
    return file.filename().string() + ":" + std::to_string(row.line);
}

CsvTable ReadCsv(const fs::path& file) {
    CsvTable t;
    t.file = file;
    const auto lines = ReadLines(file);
    bool haveHeader = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (line.empty()) continue;
        if (line[0] == '#') {
            // The last comment line before the data may name the columns.
            if (!haveHeader) {
                // Every comment line before the first data row that splits into more than two
                // names replaces the header. The last such line therefore wins, while shorter
                // comments leave it alone.
                const auto cols = Split(Trim(line.substr(1)), ',');
                if (cols.size() > 2) t.header = cols;
            }
            continue;
        }
        if (!haveHeader) {
            haveHeader = true;
            if (t.header.empty()) Fail(file.string() + ": no header row of column names");
        }
        // The stored line number is 1-based and counts blank and comment lines, so it matches the
        // file as seen in an editor.
        t.rows.push_back({static_cast<int>(i + 1), Split(line, ',')});
    }
    return t;
}

std::string IniFile::Get(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) Fail(file.string() + ": missing key \"" + key + "\"");
    return it->second;
}

std::string IniFile::GetOr(const std::string& key, const std::string& fallback) const {
    const auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// A key the file never gave shows "?" in place of its line.
std::string IniFile::Where(const std::string& key) const {
    const auto it = lines.find(key);
    return file.filename().string() + ":" + (it == lines.end() ? std::string("?") : std::to_string(it->second)) +
           " " + key;
}

IniFile ReadIni(const fs::path& file) {
    IniFile ini;
    ini.file = file;
    const auto lines = ReadLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            Fail(file.string() + ":" + std::to_string(i + 1) + ": expected key = value");
        const std::string key = Trim(line.substr(0, eq));
        // Duplicate keys fail instead of letting the later value win.
        if (ini.values.count(key))
            Fail(file.string() + ":" + std::to_string(i + 1) + ": key \"" + key + "\" given twice");
        ini.values[key] = Trim(line.substr(eq + 1));
        ini.lines[key] = static_cast<int>(i + 1);
    }
    return ini;
}

// Lines are not trimmed, and only `#` lines are skipped. A blank line is accepted only once all
// rows are read, so an earlier one fails the width check. Any extra non-blank line makes the row
// count wrong.
std::vector<std::string> ReadGrid(const fs::path& file, int cols, int rows, const std::string& allowed) {
    std::vector<std::string> grid;
    const auto lines = ReadLines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty() && static_cast<int>(grid.size()) == rows) continue;
        const std::string where = file.filename().string() + ":" + std::to_string(i + 1);
        if (static_cast<int>(line.size()) != cols)
            Fail(where + ": a grid line must have " + std::to_string(cols) + " characters, not " +
                 std::to_string(line.size()));
        for (char c : line)
            if (allowed.find(c) == std::string::npos)
                Fail(where + ": unknown grid character '" + std::string(1, c) + "'");
        grid.push_back(line);
    }
    if (static_cast<int>(grid.size()) != rows)
        Fail(file.string() + ": a grid must have " + std::to_string(rows) + " lines, not " +
             std::to_string(grid.size()));
    return grid;
}

int ParseInt(const std::string& text, const std::string& where, int lo, int hi) {
    const std::string t = Trim(text);
    std::size_t used = 0;
    long v = 0;
    try {
        // stol throws when there are no digits or the value is out of range; both cases fall
        // through to the same "not a whole number" error. Trailing text such as "12x" leaves used
        // at 2 of 3 and fails as well.
        v = std::stol(t, &used);
    } catch (...) {
        used = 0;
    }
    if (t.empty() || used != t.size()) Fail(where + ": \"" + text + "\" is not a whole number");
    // Both bounds are inclusive.
    if (v < lo || v > hi)
        Fail(where + " = " + std::to_string(v) + ": must lie in " + std::to_string(lo) + ".." +
             std::to_string(hi));
    return static_cast<int>(v);
}

double ParseDouble(const std::string& text, const std::string& where) {
    const std::string t = Trim(text);
    std::size_t used = 0;
    double v = 0;
    try {
        // Anything stod accepts as a whole, such as "1e3", is taken.
        v = std::stod(t, &used);
    } catch (...) {
        used = 0;
    }
    if (t.empty() || used != t.size()) Fail(where + ": \"" + text + "\" is not a number");
    return v;
}

bool ParseBool(const std::string& text, const std::string& where) {
    const std::string t = Trim(text);
    if (t == "yes" || t == "true" || t == "1") return true;
    if (t == "no" || t == "false" || t == "0") return false;
    // Fail always throws, so the function never runs off its end.
    Fail(where + ": \"" + text + "\" is not yes or no");
}

}  // namespace talvar::datatool
