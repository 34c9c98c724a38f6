/*
 * Process entry point that passes the command line unchanged to GameMain.
 */
#include "platform/entry.h"

int main(int argc, char** argv) {
    return GameMain(argc, argv);
}
