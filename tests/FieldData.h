#pragma once
// The game's small test pictures and sounds (tests/data/game/Data, 25 x 25
// cells), and the field the program sets up from them.

#include <array>
#include <vector>

#include "field/CellSprites.h"
#include "field/PlayField.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "rules/CellKind.h"
#include "scenes/KitRandom.h"
#include "scenes/PlayScene.h"

namespace tessellux_test {

/// The folder that holds the test game's Data/.
inline constexpr const char* kGameData = TESSELLUX_TEST_DATA "/game";

/// The program's field: 16 x 12 cells from (20, 110).
inline constexpr rules::FieldSize kField = PlayScene::kFieldSize;
inline constexpr Point kFieldOrigin = PlayScene::kFieldOrigin;

/// The seven cell pictures, in CellKind order.
inline constexpr std::array<const char*, rules::kCellKindCount> kCellFiles = {
    "Data/blockfield.png",  "Data/bench.png",      "Data/shiroblock3.png", "Data/aoblock4.png",
    "Data/squareWhite.bmp", "Data/squareBlue.bmp", "Data/timeline.bmp"};

/// Loads the seven cell pictures, in CellKind order.
inline CellSprites::KindImages loadKindImages() {
    CellSprites::KindImages images{};
    for (std::size_t i = 0; i < images.size(); ++i) images[i] = platform::loadImage(kCellFiles[i]);
    return images;
}

/// The seven cell pictures as the play field takes them.
inline std::vector<platform::GraphicHandle> loadCellImages() {
    const CellSprites::KindImages images = loadKindImages();
    return {images.begin(), images.end()};
}

/// Points the game at the test data while it lives.
class GameDataRoot {
public:
    GameDataRoot() { platform::setAssetRoot(kGameData); }
    ~GameDataRoot() { platform::setAssetRoot(""); }
    GameDataRoot(const GameDataRoot&) = delete;
    GameDataRoot& operator=(const GameDataRoot&) = delete;
};

/// Starts a game on the program's field, the random numbers from the kit.
inline void startGame(PlayField& field) {
    KitRandom random;
    field.start(kField, kFieldOrigin, loadCellImages(), random);
}

}  // namespace tessellux_test
