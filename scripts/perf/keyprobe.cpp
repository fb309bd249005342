// keyprobe: key press to changed pixels, for scripts/perf/latency.sh. Presses
// Left and Right in turn through XTEST at random moments and reads one row of
// the game's window (XShm) until the falling piece stands elsewhere in it.
// Prints one line per press, the milliseconds from the key event to the read
// that showed the move, then the average cost of one read.
//
//   keyprobe WINDOW ROW LEFT RIGHT PRESSES
//
// WINDOW: the window's id; ROW: the row of window pixels through the piece;
// LEFT..RIGHT: the columns of the play field in it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Where the piece starts in the row: the first run of 12 block-coloured
// pixels (white or blue squares; the Timeline's bar is narrower and pink).
int pieceColumn(XImage* image) {
    int run = 0;
    for (int x = 0; x < image->width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, 0);
        const int r = static_cast<int>((pixel >> 16) & 0xff);
        const int g = static_cast<int>((pixel >> 8) & 0xff);
        const int b = static_cast<int>(pixel & 0xff);
        const bool white = r > 170 && g > 170 && b > 170;
        const bool blue = b > 150 && r < 120 && g < 200;
        run = white || blue ? run + 1 : 0;
        if (run == 12) return x - 11;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: keyprobe WINDOW ROW LEFT RIGHT PRESSES\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int row = std::atoi(argv[2]);
    const int left = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]) - left;
    const int presses = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "keyprobe: no display with XShm\n");
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &segment,
                                    width, 1);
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
        XShmGetImage(display, window, image, left, row, AllPlanes);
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
            // One column (25 pixels) the way the key moves it; anything else
            // is a new piece or the end of the game.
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
