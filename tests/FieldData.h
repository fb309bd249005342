#pragma once
// The game's small test pictures and sounds (tests/data/game/Data, 25 x 25
// cells), and the field the application sets up from them.

#include <array>
#include <vector>

#include "field/PlayField.h"
#include "scenes/KitRandom.h"
#include "scenes/PlayScene.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"

namespace tessellux_test {

/// The folder that holds the test game's Data/.
inline constexpr const char* kGameData = TESSELLUX_TEST_DATA "/game";

/// The seven cell pictures, in CellKind order.
inline constexpr std::array<const char*, 7> kCellFiles = {
    "Data/blockfield.png",  "Data/bench.png",      "Data/shiroblock3.png", "Data/aoblock4.png",
    "Data/squareWhite.bmp", "Data/squareBlue.bmp", "Data/timeline.bmp"};

/// Loads the seven cell pictures, in CellKind order.
inline std::vector<platform::GraphicHandle> loadCellImages() {
    std::vector<platform::GraphicHandle> images;
    for (const char* file : kCellFiles) images.push_back(platform::loadImage(file));
    return images;
}

/// Points the game at the test data while it lives.
class GameDataRoot {
public:
    GameDataRoot() { platform::setAssetRoot(kGameData); }
    ~GameDataRoot() { platform::setAssetRoot(""); }
    GameDataRoot(const GameDataRoot&) = delete;
    GameDataRoot& operator=(const GameDataRoot&) = delete;
};

/// Starts a game on the program's field: 16 x 12 cells at (20, 110), the
/// random numbers from the kit.
inline void startGame(PlayField& field) {
    KitRandom random;
    field.start(PlayScene::kFieldSize, PlayScene::kFieldOrigin, loadCellImages(), random);
}

}  // namespace tessellux_test
