#include "store/Records.h"

#include <algorithm>

bool isNewBest(const Records& before, const GameResult& game) { return game.distance > before.bestDistance; }

Records withGame(Records records, const GameResult& game) {
    const bool quickerClear =
        game.cleared && (records.fastestClearFrames == 0 || game.frames < records.fastestClearFrames);
    const bool holdsBest = isNewBest(records, game) || (game.distance == records.bestDistance && quickerClear);
    if (holdsBest && !game.recording.empty()) {
        records.bestRecording = game.recording;
        records.bestRecordingGame = game.gameInRecording;
    }
    records.bestDistance = std::max(records.bestDistance, game.distance);
    if (quickerClear) records.fastestClearFrames = game.frames;
    records.gamesPlayed += 1;
    if (game.cleared) records.gamesCleared += 1;
    records.framesPlayed += game.frames;
    return records;
}
