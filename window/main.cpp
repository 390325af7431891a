#include "application.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Run();
    return 0;
}
