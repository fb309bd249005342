/*
 * Counts two stretches of frames in turn, notification then picture, and lets TurnLeft leave only
 * after the second.
 */
#include "scenes/ClearedScene.h"

#include "platform/Kit.h"
#include "scenes/Centring.h"

void ClearedScene::setUp() {
    noticeFrames = 0;
    clearFrames = 0;
    notice.handle = platform::loadImage("Data/clearNotification.png");
    centreInWindow(notice);
    keys.reset();
    image.handle = platform::loadImage("Data/clear.jpg");
}

void ClearedScene::drawScreen() {
    noticeFrames += 1;
    if (noticeFrames <= kNoticeLength) {
        notice.draw();
        return;
    }
    image.draw();
    // Back from 181 to 180, so later frames still skip the notification without the count growing.
    noticeFrames -= 1;
    clearFrames += 1;
}

Scene ClearedScene::run() {
    field_.draw();
    drawScreen();
    keys.update(platform::readGameKeys());
    // True at the earliest on run 360 after setUp: 180 + 180.
    return keys.pressed(platform::GameKey::TurnLeft) && clearFrames >= kWait ? Scene::Title : Scene::Cleared;
}
