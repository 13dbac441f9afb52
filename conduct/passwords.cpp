/*
 * Turns a side's password into nine stored bytes and checks typed text against them. StorePassword
 * draws three random salt bytes; HashPassword widens them with the side and the game's name into a
 * libsodium salt and keeps the first six bytes of an Argon2id hash. The nine bytes fill the
 * TPlayer's Password1 to Password9 in order, salt first. PasswordMatches reads them back, hashes
 * the text again and compares. SetPassword and CheckPassword wrap these in the window's dialogs
 * and change CurSide only on success.
 */
#include "conduct/passwords.h"

#include <sodium.h>

#include <array>
#include <vector>

#include "engine/records/window.h"

namespace talvar {

namespace {

constexpr std::size_t kSaltBytes = 3;
// With kPasswordChars at 9 this is 6, so salt and hash together fill every password place.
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
    // sodium_init runs once per process; a failure is remembered, and every later hash is refused.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool IsSide(Word side) { return side == kFrance || side == kCoalition; }

// The first kHashBytes of the Argon2id hash of the counted password. Its
// salt is widened from the stored bytes, the side and the game's name, so
// the same nine bytes stand for another text under another side or game.
bool HashPassword(const std::string& text, const unsigned char (&salt)[kSaltBytes], Word side,
                  const std::string& game, unsigned char (&out)[kHashBytes]) {
    if (!SodiumReady()) return false;
    // The binding is the salt bytes, one side byte, one length byte (the name's size modulo 256),
    // then the name's bytes.
    std::vector<unsigned char> binding(salt, salt + kSaltBytes);
    binding.push_back(static_cast<unsigned char>(side));
    binding.push_back(static_cast<unsigned char>(game.size()));
    binding.insert(binding.end(), game.begin(), game.end());
    unsigned char wideSalt[crypto_pwhash_SALTBYTES];
    crypto_generichash(wideSalt, sizeof wideSalt, binding.data(), binding.size(),
                       reinterpret_cast<const unsigned char*>(kContext), sizeof kContext - 1);
    // The shortest output crypto_pwhash accepts; only its first kHashBytes are kept, and the whole
    // buffer is wiped afterwards.
    unsigned char full[crypto_pwhash_BYTES_MIN];
    if (crypto_pwhash(full, sizeof full, text.data(), text.size(), wideSalt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    for (std::size_t i = 0; i < kHashBytes; ++i) out[i] = full[i];
    sodium_memzero(full, sizeof full);
    return true;
}

}  // namespace

bool StorePassword(TGame& game, Word side, const std::string& text) {
    if (!IsSide(side) || !SodiumReady()) return false;
    unsigned char salt[kSaltBytes];
    // A fresh salt each time, so storing the same text twice writes different bytes.
    randombytes_buf(salt, sizeof salt);
    unsigned char hash[kHashBytes];
    if (!HashPassword(text, salt, side, game.ScenarioName.str(), hash)) return false;
    const Places places = PlacesOf(game.Sides[side]);
    for (std::size_t i = 0; i < kSaltBytes; ++i) *places[i] = static_cast<Char>(salt[i]);
    for (std::size_t i = 0; i < kHashBytes; ++i) *places[kSaltBytes + i] = static_cast<Char>(hash[i]);
    return true;
}

bool PasswordMatches(const TGame& game, Word side, const std::string& text) {
    // Empty text is refused before any hashing; a failed hash also reads as no match.
    if (text.empty() || !IsSide(side)) return false;
    const ConstPlaces places = PlacesOf(game.Sides[side]);
    unsigned char salt[kSaltBytes];
    unsigned char stored[kHashBytes];
    for (std::size_t i = 0; i < kSaltBytes; ++i) salt[i] = static_cast<unsigned char>(*places[i]);
    for (std::size_t i = 0; i < kHashBytes; ++i)
        stored[i] = static_cast<unsigned char>(*places[kSaltBytes + i]);
    unsigned char hash[kHashBytes];
    if (!HashPassword(text, salt, side, game.ScenarioName.str(), hash)) return false;
    // sodium_memcmp takes the same time wherever the six bytes differ.
    return sodium_memcmp(hash, stored, kHashBytes) == 0;
}

bool PasswordIsSet(const TPlayer& player) {
    for (const Char* c : PlacesOf(player))
        if (*c != 0) return true;
    return false;
}

void ClearPassword(TPlayer& player) {
    for (Char* c : PlacesOf(player)) *c = 0;
}

bool SetPassword(Word side) {
    if (!IsSide(side)) return false;
    // Asks again after a failed store; an empty answer ends the loop with nothing stored and
    // CurSide unchanged.
    for (;;) {
        const std::string text = Window()->AskNewPassword(side);
        if (text.empty()) return false;
        if (StorePassword(*Game, side, text)) break;
        MessageDialog("The password could not be stored; please try again.");
    }
    CurSide = side;
    return true;
}

bool CheckPassword(Word side) {
    if (!IsSide(side)) return false;
    const TypedPassword typed = Window()->AskPassword(side);
    // Tries the counted part first, then each earlier form in turn, stopping at the first match.
    bool matches = PasswordMatches(*Game, side, typed.counted);
    for (std::size_t i = 0; !matches && i < typed.earlier.size(); ++i)
        matches = PasswordMatches(*Game, side, typed.earlier[i]);
    if (!matches) return false;
    CurSide = side;
    return true;
}

}  // namespace talvar
