#pragma once
// What the settings screen calls each keyboard key.

namespace platform {

/// The name of the key with scan code `code` (ScanCodes.h numbering) as the
/// game shows it: "Z", "Left Arrow", "Keypad 7", "F11"... A code that names
/// no known key is "Key N" with its number; 0 (no key) and codes outside
/// 0..255 are "". Always plain ASCII (the game's font draws it), in storage
/// that lives as long as the program.
const char* keyName(int code);

}  // namespace platform
