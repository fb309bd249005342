// The picture and sound loaders open regular files only. Under a picture or
// sound name there may be a named pipe that nothing writes to (opening it
// would block the game for good), a folder, or a link to nowhere: each gives
// -1 at once, as a missing file does, and the pipe is never opened.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlImages.h"

namespace hl = platform::headless;
using tessellux_test::TempFolder;

namespace {

// Watches a named pipe while a load runs. Whenever a reader has opened it
// (and waits for a writer), the watcher opens the writing end and closes it
// again, which ends the reader's wait with an empty file, and takes note.
// So a loader that opens the pipe returns instead of hanging the test, and
// `opened()` tells on it.
class PipeWatch {
public:
    explicit PipeWatch(std::string path) : path_(std::move(path)), thread_([this] { watch(); }) {}
    ~PipeWatch() { finish(); }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    /// Stops watching; true when some reader opened the pipe meanwhile.
    bool opened() {
        finish();
        return opened_;
    }

private:
    void watch() {
        while (!stop_) {
            // Without a reader this fails at once (ENXIO) instead of waiting.
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                opened_ = true;
                ::close(writer);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    void finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// A Data/ folder whose entries are no regular files.
class OddFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        data = folder.path() / "Data";
        std::filesystem::create_directories(data);
        for (const char* name : {"title.png", "land.wav"}) {
            ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0) << name;
        }
        std::filesystem::create_directory(data / "gameover.png");
        std::filesystem::create_directory(data / "vanish.wav");
        std::filesystem::create_symlink(data / "nowhere.png", data / "clear.jpg");
        std::filesystem::create_symlink(data / "nowhere.wav", data / "square.mp3");
    }

    TempFolder folder;
    std::filesystem::path data;
};

// The headless backend, with its files taken from the odd folder.
class HeadlessOddFiles : public OddFiles {
protected:
    void SetUp() override {
        OddFiles::SetUp();
        hl::reset();
        platform::setAssetRoot(folder.path().string());
    }
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }
};

// The SDL backend's picture table on a renderer that draws into memory.
class SdlOddFiles : public OddFiles {
protected:
    void SetUp() override {
        OddFiles::SetUp();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        images = platform::sdl::SdlImages{};  // its textures go before their renderer
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }

    SDL_Renderer* renderer = nullptr;
    platform::sdl::SdlImages images;

private:
    SDL_Surface* target_ = nullptr;
};

}  // namespace

TEST_F(HeadlessOddFiles, APictureNamedPipeIsRefusedWithoutBeingOpened) {
    PipeWatch watch((data / "title.png").string());
    EXPECT_EQ(platform::loadImage("Data/title.png"), -1);
    EXPECT_FALSE(watch.opened()) << "the picture loader opened a named pipe";
}

TEST_F(HeadlessOddFiles, ASoundNamedPipeIsRefusedWithoutBeingOpened) {
    PipeWatch watch((data / "land.wav").string());
    EXPECT_EQ(platform::loadSound("Data/land.wav"), -1);
    EXPECT_FALSE(watch.opened()) << "the sound loader opened a named pipe";
}

TEST_F(HeadlessOddFiles, AFolderOrADanglingLinkIsNoPictureAndNoSound) {
    EXPECT_EQ(platform::loadImage("Data/gameover.png"), -1);
    EXPECT_EQ(platform::loadImage("Data/clear.jpg"), -1);
    EXPECT_EQ(platform::loadSound("Data/vanish.wav"), -1);
    EXPECT_EQ(platform::loadSound("Data/square.mp3"), -1);
    EXPECT_EQ(hl::loadedImageCount(), 0);
    EXPECT_EQ(hl::loadedSoundCount(), 0);
}

TEST_F(SdlOddFiles, APictureNamedPipeIsRefusedWithoutBeingOpened) {
    PipeWatch watch((data / "title.png").string());
    EXPECT_EQ(images.load(renderer, (data / "title.png").string()), -1);
    EXPECT_FALSE(watch.opened()) << "the picture loader opened a named pipe";
}

TEST_F(SdlOddFiles, AFolderOrADanglingLinkIsNoPicture) {
    EXPECT_EQ(images.load(renderer, (data / "gameover.png").string()), -1);
    EXPECT_EQ(images.load(renderer, (data / "clear.jpg").string()), -1);
    EXPECT_EQ(images.count(), 0U);
}
