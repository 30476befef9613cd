/*
 * Creates the application and its form, then returns Run's result as the exit code.
 */
#include <windows.h>

#include "form1/form1.h"
#include "win32/application.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    TApplication application(instance);
    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
