// Deletes one file as the panels do and prints the outcome, so a test can
// run it in an environment of its own (home, data folder, working folder,
// user). The path comes hex-encoded: it is bytes, not text.
#include <QByteArray>

#include <cstdio>

#include "Trash.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    switch (DeleteFileEntry(QByteArray::fromHex(argv[1]))) {
    case TDeleteResult::Trashed:
        std::puts("trashed");
        break;
    case TDeleteResult::Deleted:
        std::puts("deleted");
        break;
    case TDeleteResult::Failed:
        std::puts("failed");
        break;
    }
    return 0;
}
