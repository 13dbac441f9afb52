// The play-by-e-mail passwords. A side's password travels inside the game
// files that both players exchange, so it is never kept in clear: the nine
// password places of the side's TPlayer hold three random salt bytes and the
// first six bytes of a deliberately slow, salted hash (Argon2id) of the text.
// The hash is bound to the side and to the game's name, so a side's nine
// bytes copied into the other side's place, or from a game of another name,
// open nothing. It keeps a stage from whoever does not edit the files, no
// more: the files hold no secret, and bytes made by a game set up under the
// same name open that side's stages.
#pragma once

#include <string>

#include "engine/records/globals.h"

namespace talvar {

// Only the first nine characters of a typed password count: characters as
// the player sees them, an accented letter or an emoji being one character
// however many bytes it takes. The window that takes the typing hands over
// that part, composed (Unicode NFC); the rules store and compare it as given.
inline constexpr std::size_t kPasswordChars = 9;

// Stores the hash of `text`, the counted part of a password, as side's password in the
// game's record under a fresh salt. False (the record unchanged) when the
// side is not 1 or 2 or the hash could not be computed.
bool StorePassword(TGame& game, Word side, const std::string& text);

// True when `text`, the counted part of a typed password, is side's stored
// password.
bool PasswordMatches(const TGame& game, Word side, const std::string& text);

// True when side has a password: one of its nine places is not 0.
bool PasswordIsSet(const TPlayer& player);
// Puts 0 in the nine places: the side has no password.
void ClearPassword(TPlayer& player);

// Has side's player choose a password with confirmation, stores it and makes
// the side the viewing side. False when the player cancelled (nothing is
// stored and the viewing side stays).
bool SetPassword(Word side);

// Asks side's player for the password; on a match the side becomes the
// viewing side. A password stored before characters were counted as the
// player sees them matches the part of the typing that counted then. False
// for a wrong password or a cancelled dialog.
bool CheckPassword(Word side);

}  // namespace talvar
