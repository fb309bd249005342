// Another game saving, for tests/windows/game.sh: takes the lock of a file
// in the player's folder (%APPDATA%\tessellux\) as the game does
// (LockFileEx), says "held", and holds it until a second file appears there,
// at most a minute.
//
//   HoldLock.exe LOCK_NAME RELEASE_NAME

#include <stdio.h>
#include <wchar.h>
#include <windows.h>

static void inPlayerFolder(wchar_t* path, size_t size, const wchar_t* name) {
    wchar_t appData[MAX_PATH] = L"";
    GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH);
    swprintf(path, size, L"%ls\\tessellux\\%ls", appData, name);
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    wchar_t lock[MAX_PATH * 2];
    wchar_t release[MAX_PATH * 2];
    inPlayerFolder(lock, MAX_PATH * 2, argv[1]);
    inPlayerFolder(release, MAX_PATH * 2, argv[2]);
    HANDLE file = CreateFileW(lock, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    OVERLAPPED whole = {0};
    if (file == INVALID_HANDLE_VALUE || !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) return 1;
    printf("held\n");
    fflush(stdout);
    for (int wait = 0; wait < 600 && GetFileAttributesW(release) == INVALID_FILE_ATTRIBUTES; ++wait) Sleep(100);
    CloseHandle(file);
    return 0;
}
