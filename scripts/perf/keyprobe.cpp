// keyprobe: key press to changed pixels, for scripts/perf/latency.sh. Presses
// Left and Right in turn through XTEST at random moments and reads the play
// field's rectangle of the game's window (XShm) until the falling piece
// stands a column further. Prints one line per press, the milliseconds from
// the key event to the read that showed the move, then the average cost of
// one read and the presses that could not move the piece.
//
//   keyprobe WINDOW LEFT TOP RIGHT BOTTOM PRESSES
//
// WINDOW: the window's id; LEFT, TOP, RIGHT, BOTTOM: the play field's
// rectangle in window pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Where the piece is: the first run of 12 block-coloured pixels (white or
// blue squares; the Timeline's bar is narrower and pink) in the topmost row
// that has one, every other row. Early in a game the falling piece is the
// highest thing on the field. -1 when there is none.
int pieceColumn(const XImage* image) {
    for (int y = 0; y < image->height; y += 2) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        int run = 0;
        for (int x = 0; x < image->width; ++x) {
            const std::uint32_t pixel = row[x];
            const int r = static_cast<int>((pixel >> 16) & 0xff);
            const int g = static_cast<int>((pixel >> 8) & 0xff);
            const int b = static_cast<int>(pixel & 0xff);
            const bool white = r > 170 && g > 170 && b > 170;
            const bool blue = b > 150 && r < 120 && g < 200;
            run = white || blue ? run + 1 : 0;
            if (run == 12) return x - 11;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: keyprobe WINDOW LEFT TOP RIGHT BOTTOM PRESSES\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int left = std::atoi(argv[2]);
    const int top = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]) - left;
    const int height = std::atoi(argv[5]) - top;
    const int presses = std::atoi(argv[6]);
    Display* display = XOpenDisplay(nullptr);
    XWindowAttributes attributes;
    if (display == nullptr || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "keyprobe: no display with XShm\n");
        return 1;
    }
    XGetWindowAttributes(display, window, &attributes);
    if (attributes.depth != 24 && attributes.depth != 32) {
        std::fprintf(stderr, "keyprobe: a window of depth %d, not 24 or 32\n", attributes.depth);
        return 1;
    }
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &segment,
                                    width, height);
    segment.shmid = shmget(IPC_PRIVATE, image->bytes_per_line * image->height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    const KeyCode keys[2] = {XKeysymToKeycode(display, XK_Left), XKeysymToKeycode(display, XK_Right)};
    std::mt19937 random(16);
    std::uniform_int_distribution<int> pauseMs(150, 400);
    long reads = 0;
    Clock::duration reading{0};
    auto read = [&] {
        const Clock::time_point start = Clock::now();
        XShmGetImage(display, window, image, left, top, AllPlanes);
        reading += Clock::now() - start;
        ++reads;
        return pieceColumn(image);
    };
    int done = 0;
    int misses = 0;
    for (int press = 0; done < presses && misses < presses; ++press) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        const int before = read();
        const KeyCode key = keys[press % 2];
        const Clock::time_point pressed = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        double latency = -1;
        while (Clock::now() - pressed < std::chrono::milliseconds(300)) {
            const int now = read();
            // One column (24 or 25 pixels) the way the key moves it;
            // anything else is a new piece or the end of the game.
            const int moved = key == keys[0] ? before - now : now - before;
            if (now >= 0 && before >= 0 && moved > 15 && moved < 35) {
                latency = milliseconds(Clock::now() - pressed);
                break;
            }
        }
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        if (latency < 0) {
            ++misses;  // the piece could not move (a wall, a new piece): not counted
            continue;
        }
        std::printf("%.2f\n", latency);
        ++done;
    }
    std::printf("read %.3f\n", milliseconds(reading) / static_cast<double>(reads));
    XShmDetach(display, &segment);
    XCloseDisplay(display);
    std::printf("misses %d\n", misses);
    return done == presses ? 0 : 1;
}
