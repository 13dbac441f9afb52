// Readers of the human-readable game-data sources: comma tables with a header
// row, key = value files and character grids. Every reader reports a fault as
// a DataError naming the file, the line and, where it applies, the record and
// field.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvar::datatool {

namespace fs = std::filesystem;

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);

std::string Trim(const std::string& s);
std::vector<std::string> Split(const std::string& s, char sep);

// UTF-8 text to the game's Latin-1 bytes; characters beyond Latin-1 are refused.
std::string ToLatin1(const std::string& utf8, const std::string& where);

// A comma table: the first non-comment line is the header; "#" starts a
// comment line. Fields are trimmed; a quoted field may hold commas.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};
struct CsvTable {
    fs::path file;
    std::vector<std::string> header;
    std::vector<CsvRow> rows;

    int Column(const std::string& name) const;  // -1 when absent
    // Field of a row by column name; empty when the row is short.
    std::string Get(const CsvRow& row, const std::string& name) const;
    std::string Where(const CsvRow& row) const;
};
CsvTable ReadCsv(const fs::path& file);

// key = value lines, "#" comments. Keys are kept in the order read.
struct IniFile {
    fs::path file;
    std::map<std::string, std::string> values;
    std::map<std::string, int> lines;

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    std::string Get(const std::string& key) const;  // fails when missing
    std::string GetOr(const std::string& key, const std::string& fallback) const;
    std::string Where(const std::string& key) const;
};
IniFile ReadIni(const fs::path& file);

// A grid of `rows` lines of `cols` characters (comment lines "#" allowed).
std::vector<std::string> ReadGrid(const fs::path& file, int cols, int rows,
                                  const std::string& allowed);

int ParseInt(const std::string& text, const std::string& where, int lo, int hi);
double ParseDouble(const std::string& text, const std::string& where);
bool ParseBool(const std::string& text, const std::string& where);

}  // namespace talvar::datatool
