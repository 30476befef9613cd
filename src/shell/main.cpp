#include "form1/form1.h"
#include "forms/application.h"
#include "shell/command_line.h"

int main(int argc, char* argv[]) {
    // Answered before Qt is asked for a display, which --help and --version do not need.
    if (const auto status = AnswerCommandLine(argc, argv)) return *status;
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
