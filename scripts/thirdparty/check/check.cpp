// Starts every third-party library the game uses and loads each file named
// on the command line with the function the game loads its kind with:
// pictures with IMG_Load, sounds with Mix_LoadWAV and Mix_LoadMUS, fonts
// with TTF_OpenFont and a line of text rendered. Prints a line per check and
// exits with 1 when one failed. The mixer must have exactly the music
// decoders of the game's sounds: a format the game does not use is not built.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace {

int failures = 0;

void report(bool ok, const std::string& what) {
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", what.c_str(), ok ? "" : ": ", ok ? "" : SDL_GetError());
    if (!ok) ++failures;
}

std::string extension(const std::string& file) {
    std::string ext = file.substr(file.find_last_of('.') + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

void check_picture(const std::string& file) {
    SDL_Surface* picture = IMG_Load(file.c_str());
    report(picture != nullptr && picture->w > 0 && picture->h > 0, "picture " + file);
    SDL_FreeSurface(picture);
}

void check_sound(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    report(chunk != nullptr && chunk->alen > 0, "sound " + file);
    Mix_FreeChunk(chunk);
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    report(music != nullptr, "music " + file);
    Mix_FreeMusic(music);
}

void check_font(const std::string& file) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    report(font != nullptr, "font " + file);
    if (font == nullptr) return;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Tessellux 0123", SDL_Color{255, 255, 255, 255});
    report(text != nullptr && text->w > 0 && text->h > 0, "text in " + file);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
}

}  // namespace

int main(int argc, char* argv[]) {
    report(SDL_Init(SDL_INIT_AUDIO) == 0, "SDL_Init");
    const int images = IMG_INIT_PNG | IMG_INIT_JPG;
    report((IMG_Init(images) & images) == images, "IMG_Init PNG JPG");
    const int sounds = MIX_INIT_OGG | MIX_INIT_MP3;
    report((Mix_Init(sounds) & sounds) == sounds, "Mix_Init OGG MP3");
    report(TTF_Init() == 0, "TTF_Init");
    report(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, "Mix_OpenAudio");

    std::set<std::string> decoders;
    std::string names;
    for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
        decoders.insert(Mix_GetMusicDecoder(i));
        names += std::string(" ") + Mix_GetMusicDecoder(i);
    }
    SDL_ClearError();
    report(decoders == std::set<std::string>{"WAVE", "OGG", "DRMP3", "MP3"}, "music decoders" + names);

    for (int i = 1; i < argc; ++i) {
        const std::string file = argv[i], ext = extension(file);
        SDL_ClearError();
        if (ext == "png" || ext == "jpg" || ext == "bmp") {
            check_picture(file);
        } else if (ext == "wav" || ext == "ogg" || ext == "mp3") {
            check_sound(file);
        } else if (ext == "ttf") {
            check_font(file);
        } else {
            SDL_SetError("no loader for .%s files", ext.c_str());
            report(false, file);
        }
    }

    Mix_CloseAudio();
    TTF_Quit();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
    std::printf("%s\n", failures == 0 ? "every library started and every file loaded" : "some checks FAILED");
    return failures == 0 ? 0 : 1;
}
