// Moves one file to the trash as the panels do and prints the outcome, so a
// test can run it in an environment of its own (home, data folder, working
// folder, user). The path comes hex-encoded: it is bytes, not text.
#include <QByteArray>

#include <cstdio>

#include "Trash.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    switch (MoveToTrash(QByteArray::fromHex(argv[1]))) {
    case TTrashResult::Trashed:
        std::puts("trashed");
        break;
    case TTrashResult::NoTrash:
        std::puts("no trash");
        break;
    case TTrashResult::Failed:
        std::puts("failed");
        break;
    }
    return 0;
}
