#include "engine/passwords.h"

#include <sodium.h>

#include <array>

#include "engine/window.h"

namespace talvar {

namespace {

constexpr std::size_t kSaltBytes = 3;
constexpr std::size_t kHashBytes = kPasswordChars - kSaltBytes;
constexpr char kContext[] = "Talvar play-by-e-mail password";

using Places = std::array<Char*, kPasswordChars>;
using ConstPlaces = std::array<const Char*, kPasswordChars>;

Places PlacesOf(TPlayer& p) {
    return {&p.Password1, &p.Password2, &p.Password3, &p.Password4, &p.Password5,
            &p.Password6, &p.Password7, &p.Password8, &p.Password9};
}

ConstPlaces PlacesOf(const TPlayer& p) {
    return {&p.Password1, &p.Password2, &p.Password3, &p.Password4, &p.Password5,
            &p.Password6, &p.Password7, &p.Password8, &p.Password9};
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The first kHashBytes of the Argon2id hash of the password's first nine
// characters under the stored salt, widened to the hash's salt size.
bool HashPassword(const std::string& text, const unsigned char (&salt)[kSaltBytes],
                  unsigned char (&out)[kHashBytes]) {
    if (!SodiumReady()) return false;
    const std::string counted = text.substr(0, kPasswordChars);
    unsigned char wideSalt[crypto_pwhash_SALTBYTES];
    crypto_generichash(wideSalt, sizeof wideSalt, salt, sizeof salt,
                       reinterpret_cast<const unsigned char*>(kContext), sizeof kContext - 1);
    unsigned char full[crypto_pwhash_BYTES_MIN];
    if (crypto_pwhash(full, sizeof full, counted.data(), counted.size(), wideSalt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    for (std::size_t i = 0; i < kHashBytes; ++i) out[i] = full[i];
    sodium_memzero(full, sizeof full);
    return true;
}

}  // namespace

bool StorePassword(TPlayer& player, const std::string& text) {
    if (!SodiumReady()) return false;
    unsigned char salt[kSaltBytes];
    randombytes_buf(salt, sizeof salt);
    unsigned char hash[kHashBytes];
    if (!HashPassword(text, salt, hash)) return false;
    const Places places = PlacesOf(player);
    for (std::size_t i = 0; i < kSaltBytes; ++i) *places[i] = static_cast<Char>(salt[i]);
    for (std::size_t i = 0; i < kHashBytes; ++i) *places[kSaltBytes + i] = static_cast<Char>(hash[i]);
    return true;
}

bool PasswordMatches(const TPlayer& player, const std::string& text) {
    if (text.empty()) return false;
    const ConstPlaces places = PlacesOf(player);
    unsigned char salt[kSaltBytes];
    unsigned char stored[kHashBytes];
    for (std::size_t i = 0; i < kSaltBytes; ++i) salt[i] = static_cast<unsigned char>(*places[i]);
    for (std::size_t i = 0; i < kHashBytes; ++i)
        stored[i] = static_cast<unsigned char>(*places[kSaltBytes + i]);
    unsigned char hash[kHashBytes];
    if (!HashPassword(text, salt, hash)) return false;
    return sodium_memcmp(hash, stored, kHashBytes) == 0;
}

bool SetPassword(Word side) {
    if (side != kFrance && side != kCoalition) return false;
    for (;;) {
        const std::string text = Window()->AskNewPassword(side);
        if (text.empty()) return false;
        if (StorePassword(Game->Sides[side], text)) break;
        MessageDialog("The password could not be stored; please try again.");
    }
    CurSide = side;
    return true;
}

bool CheckPassword(Word side) {
    if (side != kFrance && side != kCoalition) return false;
    const std::string text = Window()->AskPassword(side);
    if (!PasswordMatches(Game->Sides[side], text)) return false;
    CurSide = side;
    return true;
}

}  // namespace talvar
