/*
 * Runs the updater in the executable's folder and returns its exit code.
 */
#include "updater/UpdaterMain.h"

int main(int argc, char *argv[])
{
    return UpdaterMain(argc, argv);
}
