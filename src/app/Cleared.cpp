/*
 * Counts its own draw calls to switch from the notification to the picture.
 */
#include "app/Cleared.h"

#include "app/Centring.h"
#include "platform/Kit.h"

void Cleared::setUp() {
    noticeFrames = 0;
    clearFrames = 0;
    notice.handle = platform::loadImage("Data/clearNotification.png");
    centreInWindow(notice);
    keys.reset();
    image.handle = platform::loadImage("Data/clear.jpg");
    if (members.empty()) add(&image);
}

void Cleared::draw() {
    noticeFrames += 1;
    if (noticeFrames <= kNoticeLength) {
        notice.draw();
        return;
    }
    drawMembers();
    // Steps back from 181 to 180, so later calls land here again without the count growing.
    noticeFrames -= 1;
    clearFrames += 1;
}
