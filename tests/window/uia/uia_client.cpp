// A UI Automation client, as a Windows screen reader is one: it finds the
// game's window by its title and reads what UIA gives of it. Built for
// Windows and run under Wine beside the game; uia_play.py drives it.
//
//   uia_client tree TITLE SECONDS
//     waits for the window, then prints each element under it, a line each:
//     AUTOMATION_ID <tab> CONTROL_TYPE <tab> FOCUSABLE <tab> NAME <tab> RECT
//     (RECT: left top width height, in screen pixels; FOCUSABLE: 1 or 0).
//   uia_client watch TITLE SECONDS
//     prints the events UIA raises on the window for SECONDS, a line each,
//     as they come: KIND <tab> AUTOMATION_ID <tab> CONTROL_TYPE <tab> NAME
//     <tab> DESCRIPTION (KIND: focus, opened, selected); "ready" once it
//     listens.
//
// Output is UTF-8. Exits with 0, 1 when the window is not found or UIA
// refuses, 2 on a wrong call.
//
// Wine 10's UIA client reads properties through GetCurrentPropertyValueEx
// and delivers automation events registered on an element; its patterns,
// tree walkers and property-changed handlers are stubs. So every property
// here is read by its identifier and every event is registered on the
// window's element.
#include <ole2.h>
#include <uiautomationclient.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::string Utf8(const wchar_t* text, int length = -1) {
    if (!text) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    if (length < 0 && !bytes.empty()) bytes.pop_back();  // the terminating zero
    return bytes;
}

// Tabs and line breaks would break the line format.
std::string OnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

VARIANT Property(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, TRUE, &value))) VariantInit(&value);
    return value;
}

std::string TextProperty(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value = Property(element, id);
    std::string text = value.vt == VT_BSTR ? OnOneLine(Utf8(value.bstrVal, SysStringLen(value.bstrVal))) : "";
    VariantClear(&value);
    return text;
}

long NumberProperty(IUIAutomationElement* element, PROPERTYID id) {
    VARIANT value = Property(element, id);
    const long number = value.vt == VT_I4 ? value.lVal : value.vt == VT_BOOL ? (value.boolVal ? 1 : 0) : -1;
    VariantClear(&value);
    return number;
}

std::string ControlType(long id) {
    switch (id) {
        case UIA_ButtonControlTypeId: return "Button";
        case UIA_ComboBoxControlTypeId: return "ComboBox";
        case UIA_EditControlTypeId: return "Edit";
        case UIA_ImageControlTypeId: return "Image";
        case UIA_ListControlTypeId: return "List";
        case UIA_ListItemControlTypeId: return "ListItem";
        case UIA_TextControlTypeId: return "Text";
        case UIA_WindowControlTypeId: return "Window";
        case UIA_PaneControlTypeId: return "Pane";
        case UIA_GroupControlTypeId: return "Group";
        case UIA_DataItemControlTypeId: return "DataItem";
        case UIA_TableControlTypeId: return "Table";
        case UIA_DataGridControlTypeId: return "DataGrid";
        case UIA_ScrollBarControlTypeId: return "ScrollBar";
        case UIA_TitleBarControlTypeId: return "TitleBar";
        case UIA_CustomControlTypeId: return "Custom";
        default: return "type" + std::to_string(id);
    }
}

std::string Describe(IUIAutomationElement* element) {
    return TextProperty(element, UIA_AutomationIdPropertyId) + '\t' +
           ControlType(NumberProperty(element, UIA_ControlTypePropertyId)) + '\t' +
           TextProperty(element, UIA_NamePropertyId) + '\t' + TextProperty(element, UIA_FullDescriptionPropertyId);
}

std::mutex OutputLock;
void PrintLine(const std::string& line) {
    std::lock_guard<std::mutex> hold(OutputLock);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

HWND WaitForWindow(const std::wstring& title, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        HWND window = FindWindowW(nullptr, title.c_str());
        if (window && IsWindowVisible(window)) return window;
        if (std::chrono::steady_clock::now() > deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

int Tree(IUIAutomation* automation, IUIAutomationElement* window) {
    IUIAutomationCondition* all = nullptr;
    IUIAutomationElementArray* found = nullptr;
    if (FAILED(automation->CreateTrueCondition(&all)) || FAILED(window->FindAll(TreeScope_Descendants, all, &found)) ||
        !found) {
        std::fprintf(stderr, "UIA lists nothing under the window\n");
        return 1;
    }
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* element = nullptr;
        if (FAILED(found->GetElement(i, &element)) || !element) continue;
        VARIANT rect = Property(element, UIA_BoundingRectanglePropertyId);
        std::string place = "- - - -";
        if (rect.vt == (VT_ARRAY | VT_R8) && rect.parray) {
            double* side = nullptr;
            if (SUCCEEDED(SafeArrayAccessData(rect.parray, reinterpret_cast<void**>(&side)))) {
                if (rect.parray->rgsabound[0].cElements == 4) {
                    place.clear();
                    for (int k = 0; k < 4; ++k) place += (k ? " " : "") + std::to_string(static_cast<long>(side[k]));
                }
                SafeArrayUnaccessData(rect.parray);
            }
        }
        VariantClear(&rect);
        PrintLine(TextProperty(element, UIA_AutomationIdPropertyId) + '\t' +
                  ControlType(NumberProperty(element, UIA_ControlTypePropertyId)) + '\t' +
                  std::to_string(NumberProperty(element, UIA_IsKeyboardFocusablePropertyId)) + '\t' +
                  TextProperty(element, UIA_NamePropertyId) + '\t' + place);
        element->Release();
    }
    found->Release();
    all->Release();
    return 0;
}

// One handler for the focus and the automation events of the window and its
// descendants.
class TEventPrinter : public IUIAutomationEventHandler, public IUIAutomationFocusChangedEventHandler {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&references_); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == __uuidof(IUnknown) || id == __uuidof(IUIAutomationEventHandler))
            *object = static_cast<IUIAutomationEventHandler*>(this);
        else if (id == __uuidof(IUIAutomationFocusChangedEventHandler))
            *object = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleAutomationEvent(IUIAutomationElement* sender, EVENTID event) override {
        const char* kind = event == UIA_Window_WindowOpenedEventId             ? "opened"
                           : event == UIA_SelectionItem_ElementSelectedEventId ? "selected"
                                                                               : nullptr;
        if (kind && sender) PrintLine(std::string(kind) + '\t' + Describe(sender));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override {
        if (sender) PrintLine("focus\t" + Describe(sender));
        return S_OK;
    }

private:
    LONG references_ = 1;
};

constexpr EVENTID WatchedEvents[] = {UIA_Window_WindowOpenedEventId, UIA_SelectionItem_ElementSelectedEventId};

int Watch(IUIAutomation* automation, IUIAutomationElement* window, int seconds) {
    TEventPrinter printer;
    if (FAILED(automation->AddFocusChangedEventHandler(nullptr, &printer))) {
        std::fprintf(stderr, "UIA refuses a focus handler\n");
        return 1;
    }
    for (EVENTID event : WatchedEvents) {
        if (FAILED(automation->AddAutomationEventHandler(event, window, TreeScope_Subtree, nullptr, &printer))) {
            std::fprintf(stderr, "UIA refuses a handler for the event %ld\n", static_cast<long>(event));
            return 1;
        }
    }
    PrintLine("ready");
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    automation->RemoveAllEventHandlers();
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: uia_client tree|watch TITLE SECONDS\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return Usage();
    const std::wstring command = argv[1];
    if (command != L"tree" && command != L"watch") return Usage();
    const int seconds = _wtoi(argv[3]);
    // Lines end in "\n" alone, as the scripts that read them expect.
    _setmode(_fileno(stdout), _O_BINARY);

    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IUIAutomation),
                                reinterpret_cast<void**>(&automation)))) {
        std::fprintf(stderr, "no UI Automation here\n");
        return 1;
    }
    const HWND handle = WaitForWindow(argv[2], 120);
    if (!handle) {
        std::fprintf(stderr, "no shown window named %s\n", Utf8(argv[2]).c_str());
        return 1;
    }
    IUIAutomationElement* window = nullptr;
    if (FAILED(automation->ElementFromHandle(handle, &window)) || !window) {
        std::fprintf(stderr, "UIA gives no element for the window\n");
        return 1;
    }
    const int code = command == L"tree" ? Tree(automation, window) : Watch(automation, window, seconds);
    window->Release();
    automation->Release();
    CoUninitialize();
    return code;
}
