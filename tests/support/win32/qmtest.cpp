// A console helper the system tests run under Wine beside the programs they drive.
//
//   qmtest box [--press ok|cancel|yes|no|none] [--timeout ms]
//       waits for a message box, prints "caption\ntext" as UTF-8, presses a button and waits
//       (at most 5 s) for the box to close, so that a following call cannot find it again;
//       with none the box is left open
//   qmtest no-box [--timeout ms]     exits 0 when no message box appears within the time
//   qmtest hold-mutex NAME           creates the named mutex and holds it until stdin closes
//   qmtest lock-file PATH            opens PATH without sharing and holds it until stdin closes
//   qmtest wait-window CLASS [--timeout ms]
//                                    waits for a visible top-level window; prints its client size
//   qmtest find-window CLASS         exits 0 when a top-level window of the class exists (shown
//                                    or not), 1 when none does
//   qmtest close-window CLASS        sends the window's close command (SC_CLOSE)
//   qmtest display-mode              prints the display's current width, height and bit depth
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::string ToUtf8(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    return out;
}

struct BoxSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND w, LPARAM param) {
    wchar_t cls[64];
    if (IsWindowVisible(w) && GetClassNameW(w, cls, 64) && wcscmp(cls, L"#32770") == 0) {
        reinterpret_cast<BoxSearch*>(param)->found = w;
        return FALSE;
    }
    return TRUE;
}

HWND WaitBox(DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        BoxSearch s;
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

struct TextSearch {
    std::wstring text;
};

BOOL CALLBACK CollectStatic(HWND w, LPARAM param) {
    wchar_t cls[64];
    if (GetClassNameW(w, cls, 64) && _wcsicmp(cls, L"Static") == 0) {
        wchar_t buf[2048];
        if (GetWindowTextW(w, buf, 2048) > 0) {
            auto* s = reinterpret_cast<TextSearch*>(param);
            if (!s->text.empty()) s->text += L"\n";
            s->text += buf;
        }
    }
    return TRUE;
}

DWORD ParseTimeout(int argc, wchar_t** argv, DWORD fallback) {
    for (int i = 0; i + 1 < argc; ++i)
        if (wcscmp(argv[i], L"--timeout") == 0) return static_cast<DWORD>(_wtoi(argv[i + 1]));
    return fallback;
}

const wchar_t* ParseOption(int argc, wchar_t** argv, const wchar_t* name, const wchar_t* fallback) {
    for (int i = 0; i + 1 < argc; ++i)
        if (wcscmp(argv[i], name) == 0) return argv[i + 1];
    return fallback;
}

int Box(int argc, wchar_t** argv) {
    HWND box = WaitBox(ParseTimeout(argc, argv, 15000));
    if (!box) {
        fprintf(stderr, "no message box\n");
        return 2;
    }
    Sleep(100);  // let the box finish laying out its texts
    wchar_t caption[512];
    GetWindowTextW(box, caption, 512);
    TextSearch s;
    EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&s));
    printf("%s\n%s\n", ToUtf8(caption).c_str(), ToUtf8(s.text.c_str()).c_str());
    fflush(stdout);
    const wchar_t* press = ParseOption(argc, argv, L"--press", L"ok");
    if (wcscmp(press, L"none") == 0) return 0;
    int id = IDOK;
    if (wcscmp(press, L"cancel") == 0) id = IDCANCEL;
    if (wcscmp(press, L"yes") == 0) id = IDYES;
    if (wcscmp(press, L"no") == 0) id = IDNO;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
    for (DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < 5000;) Sleep(20);
    return 0;
}

int HoldUntilStdinCloses() {
    printf("ready\n");
    fflush(stdout);
    char buf[64];
    while (fgets(buf, sizeof buf, stdin)) {
    }
    return 0;
}

HWND WaitWindow(const wchar_t* cls, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    do {
        HWND w = FindWindowW(cls, nullptr);
        if (w && IsWindowVisible(w)) return w;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 64;
    std::wstring cmd = argv[1];
    if (cmd == L"box") return Box(argc, argv);
    if (cmd == L"no-box") return WaitBox(ParseTimeout(argc, argv, 2000)) ? 1 : 0;
    if (cmd == L"hold-mutex" && argc > 2) {
        HANDLE m = CreateMutexW(nullptr, FALSE, argv[2]);
        if (!m) return 3;
        int r = HoldUntilStdinCloses();
        CloseHandle(m);
        return r;
    }
    if (cmd == L"lock-file" && argc > 2) {
        HANDLE f = CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) return 3;
        int r = HoldUntilStdinCloses();
        CloseHandle(f);
        return r;
    }
    if (cmd == L"wait-window" && argc > 2) {
        HWND w = WaitWindow(argv[2], ParseTimeout(argc, argv, 15000));
        if (!w) return 2;
        RECT r;
        GetClientRect(w, &r);
        printf("%ld %ld\n", r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (cmd == L"find-window" && argc > 2) return FindWindowW(argv[2], nullptr) ? 0 : 1;
    if (cmd == L"close-window" && argc > 2) {
        HWND w = FindWindowW(argv[2], nullptr);
        if (!w) return 2;
        PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    if (cmd == L"display-mode") {
        DEVMODEW mode = {};
        mode.dmSize = sizeof mode;
        if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return 3;
        printf("%lu %lu %lu\n", mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel);
        return 0;
    }
    return 64;
}
