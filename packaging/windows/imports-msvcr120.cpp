// A DLL that imports the Visual C++ 2013 runtime, msvcr120.dll, which Wine
// keeps among its own DLLs and a bare Windows lacks: the DLL check must
// refuse a package that holds it without msvcr120.dll (build-and-test.sh).
// Never shipped.
extern "C" int __cdecl _set_FMA3_enable(int flag);

extern "C" __declspec(dllexport) int imports_msvcr120() { return _set_FMA3_enable(0); }
