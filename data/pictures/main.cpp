// talvar_pictures: draws the game's pictures.
//
//   talvar_pictures --out DIR                       the 34 unit icons
//   talvar_pictures --map FILE.AMX --out DIR [--game FILE.ADX] [--fort X,Y]... [--forts FILE]
//                                                   icons, map and overview pictures
//
// The fortresses drawn on the map are the fortified towns of the campaign
// record given with --game, and any hexes given with --fort or --forts.
//
//   --preview DIR also writes PNG previews there: the icon sheet, plain and with
//   sample texts where the map view prints them, and the map picture at half size.
//
// A forts file lists one fortress hex per line as "X Y" or "X,Y"; text after
// '#' is a comment.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/pictures/pictures.h"

namespace {

bool ParseHex(std::string text, talvar::HexPos& pos) {
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream in(text);
    talvar::HexPos p;
    if (!(in >> p.x >> p.y) || !talvar::TMap::OnMap(p.x, p.y)) return false;
    std::string rest;
    if (in >> rest) return false;
    pos = p;
    return true;
}

bool ReadForts(const std::string& path, std::vector<talvar::HexPos>& forts) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "talvar_pictures: cannot open forts file %s\n", path.c_str());
        return false;
    }
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r,") == std::string::npos) continue;
        talvar::HexPos pos;
        if (!ParseHex(line, pos)) {
            std::fprintf(stderr, "talvar_pictures: %s line %d: expected a hex \"X Y\" on the map\n",
                         path.c_str(), n);
            return false;
        }
        forts.push_back(pos);
    }
    return true;
}

// Sample texts at the places where the map view prints them on each kind of icon.
void PrintSamples(QPainter& p, const talvar::IconSpec& spec) {
    using A = talvar::IconArm;
    auto text = [&](int x, int y, int size, const char* t) {
        QFont f("Sans");
        f.setPixelSize(size + 3);
        p.setFont(f);
        p.drawText(QRect(x, y, 64 - x, 20), Qt::AlignLeft | Qt::AlignTop, t);
    };
    p.setPen(Qt::black);
    switch (spec.arm) {
        case A::ArmyHQ:
        case A::CorpsHQ:
            text(50, 5, 8, "5"); text(50, 19, 8, "4"); text(50, 35, 8, "3");
            text(2, 48, 8, spec.arm == A::ArmyHQ ? "Napoleon" : "III Davout");
            break;
        case A::Depot: text(32, spec.nation == talvar::IconNation::French ? 48 : 24, 8, "120"); break;
        case A::Hospital: text(20, 40, 8, "3"); break;
        case A::Wagon: text(4, 48, 8, "Regensburg"); text(4, 32, 8, "40"); break;
        case A::Barge:
        case A::Pontoon: text(4, 48, 8, "Linz"); text(4, 12, 8, "40"); break;
        default: {
            const bool cav = spec.arm == A::LightCavalry || spec.arm == A::HeavyCavalry ||
                             spec.arm == A::GuardCavalry || spec.arm == A::Cavalry;
            text(2, 2, 9, "IV"); text(2, 52, 9, "Legrand");
            text(cav ? 50 : 47, cav ? 20 : 21, 9, "18"); text(cav ? 52 : 47, cav ? 36 : 37, 9, "2");
        }
    }
}

void WritePreviews(const std::string& dir, const talvar::TMap* map, std::span<const talvar::HexPos> forts) {
    const int cell = 68, scale = 2;
    QImage sheet(14 * cell * scale, 6 * cell * scale, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    int row = 0;
    for (auto list : {talvar::AustrianIconList(), talvar::FrenchIconList(), talvar::RussianIconList()}) {
        int col = 0;
        for (const talvar::IconSpec& spec : list) {
            QImage icon = talvar::DrawIcon(spec);
            p.drawImage(QRect(col * cell * scale + 4, row * cell * scale + 4, 64 * scale, 64 * scale), icon);
            QPainter q(&icon);
            PrintSamples(q, spec);
            q.end();
            p.drawImage(QRect(col * cell * scale + 4, (row + 3) * cell * scale + 4, 64 * scale, 64 * scale), icon);
            ++col;
        }
        ++row;
    }
    p.end();
    sheet.save(QString::fromStdString(dir + "/talvar_icons.png"));
    if (map) {
        const QImage picture = talvar::DrawMapPicture(*map, forts);
        picture.scaled(picture.width() / 2, picture.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(QString::fromStdString(dir + "/talvar_map_half.png"));
        // A full-size detail around the first fortress (or the top-left corner).
        const QPointF c = forts.empty() ? QPointF(700, 400) : talvar::HexCentre(forts[0].x, forts[0].y);
        picture.copy(static_cast<int>(c.x()) - 500, static_cast<int>(c.y()) - 350, 1000, 700)
            .save(QString::fromStdString(dir + "/talvar_map_detail.png"));
        talvar::DrawJumpMap2(*map).scaled(304 * 3, 94 * 3).save(QString::fromStdString(dir + "/talvar_jumpmap2.png"));
        talvar::DrawJumpMapLo(*map).scaled(232 * 3, 82 * 3).save(QString::fromStdString(dir + "/talvar_jumpmaplo.png"));
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: talvar_pictures [--map FILE.AMX] --out DIR [--game FILE.ADX] [--fort X,Y]... [--forts FILE] [--preview DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mapPath, outDir, previewDir;
    std::vector<talvar::HexPos> forts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--map") {
            mapPath = value;
        } else if (arg == "--out") {
            outDir = value;
        } else if (arg == "--fort") {
            talvar::HexPos pos;
            if (!ParseHex(value, pos)) {
                std::fprintf(stderr, "talvar_pictures: --fort %s is not a hex on the map\n", value.c_str());
                return 2;
            }
            forts.push_back(pos);
        } else if (arg == "--game") {
            std::string error;
            if (!talvar::LoadFortsFromGame(value, forts, error)) {
                std::fprintf(stderr, "talvar_pictures: %s\n", error.c_str());
                return 1;
            }
        } else if (arg == "--preview") {
            previewDir = value;
        } else if (arg == "--forts") {
            if (!ReadForts(value, forts)) return 1;
        } else {
            return Usage();
        }
    }
    if (outDir.empty()) return Usage();

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    std::string error;
    bool ok = false;
    auto map = std::make_unique<talvar::TMap>();
    if (mapPath.empty()) {
        ok = talvar::WriteIcons(outDir, error);
    } else {
        ok = talvar::LoadMapImage(mapPath, *map, error) && talvar::WriteAllPictures(*map, forts, outDir, error);
    }
    if (ok && !previewDir.empty()) {
        std::filesystem::create_directories(previewDir, ec);
        // The sample texts need fonts, hence an application object.
        static int qtArgc = 1;
        static char qtName[] = "talvar_pictures";
        static char* qtArgv[] = {qtName, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(qtArgc, qtArgv);
        WritePreviews(previewDir, mapPath.empty() ? nullptr : map.get(), forts);
    }
    if (!ok) {
        std::fprintf(stderr, "talvar_pictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
